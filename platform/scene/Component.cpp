/*
 * Forwards a component's calls by name: immediate ones through the type table that
 * ComponentRegistry::create sets, delayed ones to the current engine's scheduler.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

Engine& Component::engine() const { return Engine::current(); }

std::string_view Component::kind() const { return type_ ? std::string_view(type_->name) : std::string_view(); }

bool Component::call(std::string_view method, const CallArg& arg) {
  const MethodFn* fn = type_ ? type_->method(method) : nullptr;
  if (!fn) {
    debugLog(std::string(kind().empty() ? "component" : kind()) + " has no method \"" + std::string(method) + "\"");
    return false;
  }
  (*fn)(*this, arg);
  // True says only that the method was found; an argument of the wrong kind has been ignored or
  // replaced by a default in the registered wrapper.
  return true;
}

void Component::invoke(std::string_view method, float delay) { engine().scheduler().invoke(*this, method, delay); }

void Component::cancelInvoke(std::string_view method) { engine().scheduler().cancel(*this, method); }
