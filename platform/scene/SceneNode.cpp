/*
 * Keeps the scene tree: each parent owns its children through unique_ptr and a child points back
 * at its parent with a raw pointer. World transforms, hierarchy activity and the live engine are
 * not cached but found by walking parent links at each call, so a moved node needs no refresh.
 * Edits to a live tree go through changed(), which reaches the engine through the root. Nodes and
 * components are woken when they become active in a live tree.
 */
#include "platform/scene/SceneNode.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"

SceneNode::SceneNode(std::string name) : name_(std::move(name)) {}

// Its references read as empty from here on, while its components and children go.
SceneNode::~SceneNode() { NodeRef::release(slot_); }

bool SceneNode::activeInHierarchy() const {
  for (const SceneNode* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void SceneNode::changed() const {
  if (Engine* e = engine()) e->markChanged();
}

// Waking depends on the whole chain, not this flag alone: setting the flag under an inactive
// parent wakes nothing.
void SceneNode::setActive(bool active) {
  if (active_ == active) return;
  changed();
  bool wasActive = activeInHierarchy();
  active_ = active;
  if (!wasActive && activeInHierarchy())
    if (Engine* e = engine()) e->wake(*this);
}

Vec3 SceneNode::localToWorld(Vec3 p) const {
  // Scale, then rotate, then move, from this node outwards. With no rotation, position 10 and
  // scale 2, local 3 becomes 3 * 2 + 10 = 16.
  for (const SceneNode* n = this; n; n = n->parent_)
    p = rotate(n->rotation_, p * n->scale_) + n->position_;
  return p;
}

Vec3 SceneNode::worldToLocal(Vec3 p) const {
  // The parent's mapping is undone first, so the steps run from the root down, the reverse of
  // localToWorld.
  if (parent_) p = parent_->worldToLocal(p);
  Vec3 v = rotate(inverse(rotation_), p - position_);
  auto divide = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
  return {divide(v.x, scale_.x), divide(v.y, scale_.y), divide(v.z, scale_.z)};
}

void SceneNode::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->worldToLocal(world) : world); }

Vec3 SceneNode::worldScale() const {
  Vec3 s = scale_;
  for (const SceneNode* n = parent_; n; n = n->parent_) s = s * n->scale_;
  return s;
}

Vec3 SceneNode::position() const { return parent_ ? parent_->localToWorld(position_) : position_; }

Quat SceneNode::rotation() const {
  Quat q = rotation_;
  // The parent's rotation goes on the left because it is applied after the child's own.
  for (const SceneNode* n = parent_; n; n = n->parent_) q = n->rotation_ * q;
  return q;
}

void SceneNode::setRotation(Quat world) {
  Quat parentWorld = parent_ ? parent_->rotation() : Quat{};
  setLocalRotation(inverse(parentWorld) * world);
}

bool SceneNode::setParent(SceneNode* parent) {
  // A null parent succeeds only if the node already has none. A root is refused because no parent
  // owns it, so detach() would have nothing to hand over.
  if (!parent || !parent_ || parent == parent_) return parent == parent_;
  // Moving a node under itself or its own descendant would cut the branch off as a cycle.
  for (SceneNode* n = parent; n; n = n->parent_)
    if (n == this) return false;
  bool wasActive = activeInHierarchy();
  parent->addChild(detach());
  if (!wasActive && activeInHierarchy())
    if (Engine* e = engine()) e->wake(*this);
  return true;
}

SceneNode* SceneNode::addChild(std::unique_ptr<SceneNode> child) {
  assert(child && !child->parent_);
  child->parent_ = this;
  children_.push_back(std::move(child));
  changed();
  return children_.back().get();
}

std::unique_ptr<SceneNode> SceneNode::detach() {
  if (!parent_) return nullptr;
  // Must come before parent_ is cleared, since the engine is found through the root.
  changed();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<SceneNode> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

SceneNode* SceneNode::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneNode* SceneNode::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneNode* SceneNode::find(std::string_view path) const {
  const SceneNode* n = this;
  while (n && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    // Empty steps are skipped, so "/a//b" finds the same node as "a/b", and an empty path gives
    // the node itself.
    if (!step.empty()) n = n->findChild(step);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneNode*>(n);
}

int SceneNode::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneNode::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = siblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  changed();
  auto self = std::move(s[from]);
  // `to` is the index in the finished list: moving A to 2 in A B C D leaves B C D after the erase,
  // then B C A D.
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
}

void SceneNode::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

SceneNode* SceneNode::root() {
  SceneNode* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

std::string SceneNode::path() const {
  std::string p = name_;
  // Stops before the root, whose name is left out unless this node is the root.
  for (const SceneNode* n = parent_; n && n->parent_; n = n->parent_) p = n->name_ + "/" + p;
  return p;
}

Component* SceneNode::get(std::string_view kind) const {
  for (auto& c : components_)
    if (c->kind() == kind) return c.get();
  return nullptr;
}

Component* SceneNode::attach(std::unique_ptr<Component> component, const std::type_info* type) {
  Component* raw = component.get();
  raw->node_ = this;
  if (type && !raw->type_)
    if (Engine* e = Engine::currentOrNull()) raw->type_ = e->registry().find(*type);
  components_.push_back(std::move(component));
  if (Engine* e = engine(); e && activeInHierarchy()) e->wakeComponent(*raw);
  return raw;
}

void SceneNode::destroy() {
  // The flag keeps a node from being queued twice.
  if (destroyQueued_) return;
  destroyQueued_ = true;
  if (Engine* e = engine()) e->queueDestroy(*this);
}

bool SceneNode::destroyed() const {
  // A queued ancestor counts too, since the subtree goes with it.
  for (const SceneNode* n = this; n; n = n->parent_)
    if (n->destroyQueued_) return true;
  return false;
}

Engine* SceneNode::engine() const {
  const SceneNode* n = this;
  while (n->parent_) n = n->parent_;
  return n->liveEngine_;
}
