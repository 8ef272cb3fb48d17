#pragma once
// Lookup: how a screen finds what it needs. Each lookup either hands back the node or component,
// or writes one log line naming the component and method and hands back null, so the caller
// simply stops:
//
//   Lookup need("MainScript", "baseSetting");
//   auto* image = need.component<UiImage>(need.node(button, "thumb"));
//   if (!image) return;  // one line: MainScript.baseSetting: "Main/.../unit3" has no "thumb"
//
// The line is "Owner.method: what" ("Owner: what" without a method). Lookups of a null input
// are quiet: the lookup that produced the null has written its line already, so a chain of
// lookups writes at most one line.

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/scene/SceneNode.h"

class Lookup {
 public:
  /// `owner` and `method` name the lines; both must outlive the lookup (string literals do).
  Lookup(std::string_view owner, std::string_view method) : owner_(owner), method_(method) {}

  /// Writes the one line "Owner.method: what".
  void fail(std::string_view what) const;
  /// True when `ok`; otherwise fail(what).
  bool check(bool ok, std::string_view what) const {
    if (!ok) fail(what);
    return ok;
  }
  /// The value of a field filled from the scene file; null with "name is not set".
  template <class T>
  T* field(T* value, std::string_view name) const {
    if (!value) fail(std::string(name) + " is not set");
    return value;
  }
  /// The node at the slash-separated `path` below `from`; null with "\"from\" has no \"path\"".
  SceneNode* node(SceneNode* from, std::string_view path) const;
  /// Component T on `node`; null with "\"node\" has no Kind".
  template <class T>
  T* component(SceneNode* node) const {
    if (!node) return nullptr;
    T* found = node->get<T>();
    if (!found) missingComponent(*node, typeid(T));
    return found;
  }
  /// Component T on the node at `path` below `from`; one line "\"from/path\" has no Kind" when
  /// either the node or its component is missing.
  template <class T>
  T* componentAt(SceneNode* from, std::string_view path) const {
    if (!from) return nullptr;
    SceneNode* n = from->find(path);
    T* found = n ? n->get<T>() : nullptr;
    if (!found) fail("\"" + from->path() + "/" + std::string(path) + "\" has no " + kindName(typeid(T)));
    return found;
  }

  /// The registered kind name of a component class ("UiImage"), "component" when unregistered.
  static std::string kindName(const std::type_info& type);

 private:
  void missingComponent(const SceneNode& node, const std::type_info& type) const;
  std::string_view owner_, method_;
};
