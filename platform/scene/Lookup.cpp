/*
 * Holds the non-template half of the lookups: the failure lines, the plain node search, and
 * component kind names taken from the running engine's registry.
 */
#include "platform/scene/Lookup.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"

void Lookup::fail(std::string_view what) const {
  std::string line(owner_);
  if (!method_.empty()) line += "." + std::string(method_);
  debugLog(line + ": " + std::string(what));
}

SceneNode* Lookup::node(SceneNode* from, std::string_view path) const {
  if (!from) return nullptr;
  SceneNode* found = from->find(path);
  if (!found) fail("\"" + from->path() + "\" has no \"" + std::string(path) + "\"");
  return found;
}

std::string Lookup::kindName(const std::type_info& type) {
  // With no engine alive there is no registry to ask, so the name falls back to the one used for
  // unregistered classes.
  Engine* engine = Engine::currentOrNull();
  const ComponentType* kind = engine ? engine->registry().find(type) : nullptr;
  return kind ? kind->name : "component";
}

void Lookup::missingComponent(const SceneNode& node, const std::type_info& type) const {
  fail("\"" + node.path() + "\" has no " + kindName(type));
}
