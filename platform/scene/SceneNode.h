#pragma once
// SceneNode: a named object of the scene tree. It owns its children and its components.
//  - Active flag: an inactive node, and everything under it, is hidden and gets no per-frame calls.
//  - Transform: local position, rotation (quaternion; Euler degrees as in Math.h) and scale; world
//    values are composed up the parent chain on demand.
//  - Children are ordered; the order is the drawing order (later over earlier).
//  - destroy() removes the node at the end of the current frame.
// User-interface nodes measure positions in canvas units (see CanvasRect).

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeRef.h"

class Engine;

class SceneNode {
 public:
  explicit SceneNode(std::string name = "Node");
  ~SceneNode();
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // [Active]
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activating a node of a live scene runs the awake calls of its subtree inside this call.
  void setActive(bool active);

  // [Transform]
  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 p) { if (!(p == position_)) { position_ = p; changed(); } }
  Quat localRotation() const { return rotation_; }
  void setLocalRotation(Quat q) { setRotationExactly(normalize(q)); }
  Vec3 localEulerAngles() const { return eulerFromQuat(rotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setRotationExactly(quatFromEuler(degrees)); }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { if (!(s == scale_)) { scale_ = s; changed(); } }
  /// World position, composed through every parent's position, rotation and scale.
  Vec3 position() const;
  /// World rotation.
  Quat rotation() const;
  /// Sets the world rotation, keeping the parent as it is.
  void setRotation(Quat world);
  /// Sets the world position, keeping the parent as it is.
  void setPosition(Vec3 world);
  /// World scale: the local scales multiplied up the parent chain. Rotations between them are
  /// left out, so under a rotated, unevenly scaled parent it is the nearest unsheared scale.
  Vec3 worldScale() const;
  /// Maps a point of this node's local space into world space.
  Vec3 localToWorld(Vec3 p) const;
  /// Maps a world point into this node's local space (a zero scale axis maps to 0).
  Vec3 worldToLocal(Vec3 p) const;

  // [Hierarchy]
  SceneNode* parent() const { return parent_; }
  /// Moves this node under `parent` (last child), keeping its local values. Returns false when
  /// the move would make a cycle or the node has no owner to move from.
  bool setParent(SceneNode* parent);
  /// Takes ownership of `child` as the last child.
  SceneNode* addChild(std::unique_ptr<SceneNode> child);
  size_t childCount() const { return children_.size(); }
  /// Child at position `index`, or null when out of range.
  SceneNode* child(size_t index) const;
  SceneNode* child(int index) const { return index < 0 ? nullptr : child(static_cast<size_t>(index)); }
  /// First child with exactly this name.
  SceneNode* findChild(std::string_view name) const;
  /// Follows a slash-separated path of child names ("menu/menu3"); null when a step is missing.
  SceneNode* find(std::string_view path) const;
  int siblingIndex() const;
  /// Moves this node to position `index` among its siblings (clamped to the valid range).
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  /// The root of the tree this node is in.
  SceneNode* root();
  /// Slash-separated path from the root (for log lines).
  std::string path() const;

  // [Components]
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// First component whose registered kind is `kind`.
  Component* get(std::string_view kind) const;
  /// Adds a component made in code; it is woken as any other when the node is live and active.
  template <class T>
  T* add() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    attach(std::move(c), &typeid(T));
    return raw;
  }
  /// Adds a component made from its registered type (scene files).
  Component* attach(std::unique_ptr<Component> component, const std::type_info* type = nullptr);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<SceneNode>>& children() const { return children_; }

  // [Life]
  /// Queues this node (and its subtree) for removal at the end of the frame.
  void destroy();
  bool destroyed() const;
  /// A reference that reads as empty once this node is gone (NodeRef.h).
  NodeRef ref() const { return NodeRef(this); }
  /// The engine of the live scene that holds this node, or null while the node is not in one.
  Engine* engine() const;

 private:
  friend class Engine;
  std::unique_ptr<SceneNode> detach();
  void setRotationExactly(Quat q) {
    if (!(q == rotation_)) {
      rotation_ = q;
      changed();
    }
  }
  /// Tells the live engine, if any, that what is shown has changed (see Engine's [Redraw]).
  void changed() const;

  friend class NodeRef;
  std::string name_;
  uint32_t slot_ = NodeRef::claim(*this);
  bool active_ = true;
  bool destroyQueued_ = false;
  Vec3 position_{};
  Quat rotation_{};
  Vec3 scale_{1, 1, 1};
  SceneNode* parent_ = nullptr;
  Engine* liveEngine_ = nullptr;  // set on the root of a live scene only
  std::vector<std::unique_ptr<SceneNode>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};
