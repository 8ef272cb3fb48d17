#pragma once
// Component: behaviour attached to a SceneNode. The engine calls, in this order of a node's life:
//   awake()   once, when the node is first active in a live scene (inside the very call that
//             loads the scene, makes the node from a template, or first activates it);
//   start()   once, at the next start step of a frame that finds it active, before its first update;
//   update()  every frame while active in the tree;
//   onContact() when the physics step reports a contact that began;
//   onDestroy() when its node goes away at the end of a frame or with its scene.
// Components describe their fields and callable methods to the ComponentRegistry, so scene files
// can fill the fields and buttons and scheduled calls can call methods by name.
// Drawing and pointer input are opened the same way: a component says how it looks (draw) and
// what it does with the pointer ([Pointer] below); the scene pass and UiEvents only route.

#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/PointerEvent.h"

class SceneNode;
class Engine;
class DrawContext;
struct ComponentType;

/// The argument of a call by name: nothing, a number, a string or a node (a button's own node).
using CallArg = std::variant<std::monostate, int, float, std::string, SceneNode*>;

/// What the physics step reports to both nodes of a contact that began.
struct Contact {
  SceneNode* other = nullptr;
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneNode& node() const { return *node_; }
  Engine& engine() const;
  /// The registered kind name ("MainScript"), or "" for an unregistered class.
  std::string_view kind() const;
  const ComponentType* type() const { return type_; }

  /// Calls a registered method by name; logs and returns false when there is none.
  bool call(std::string_view method, const CallArg& arg = {});
  /// Schedules a registered method by name after `delay` seconds (scheduled call).
  void invoke(std::string_view method, float delay);
  /// Cancels the pending scheduled calls of `method` on this component.
  void cancelInvoke(std::string_view method);

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onContact(const Contact&) {}
  virtual void onDestroy() {}
  /// Widget layout at the end of a frame, before drawing: layout() before the node's children are
  /// laid out (rows place them), lateLayout() after (scroll views measure what the rows made).
  virtual void layout() {}
  virtual void lateLayout() {}
  /// Drawing: writes what the component shows into the frame's draw list (drawable components;
  /// see SceneDraw.h for when it is called and DrawContext.h for what it may write).
  virtual void draw(DrawContext&) const {}

  // [Pointer] (UiEvents.h routes them; the hit node is the topmost one of the scene pass's walk)
  /// The area of its node the pointer hits; `alpha` is the product of the FadeGroups above.
  virtual PointerArea pointerArea(float /*alpha*/) const { return PointerArea::Unsaid; }
  virtual PointerRole pointerRole() const { return PointerRole::None; }
  /// A press on its node or under it (Press role).
  virtual PressAnswer pointerDown(const PointerEvent&) { return PressAnswer::Declined; }
  /// Each later event of a press it took, before a release's pointerUp.
  virtual void pointerMove(const PointerEvent&) {}
  /// The end of a press it took: let go, cancelled, or taken over by a drag (`cancelled`).
  virtual void pointerUp(const PointerEvent&) {}
  /// After pointerUp, when the press was let go over its node or under it.
  virtual void pointerClick() {}
  /// Drag role: whether a press that has moved `moved` since it began becomes this component's drag.
  virtual bool dragStarts(Vec2 /*moved*/) const { return false; }
  /// The drag begins (delta: the move since the press), goes on, and ends with the press.
  virtual void pointerDragBegin(const PointerEvent&) {}
  virtual void pointerDrag(const PointerEvent&) {}
  virtual void pointerDragEnd(const PointerEvent&) {}

 private:
  friend class SceneNode;
  friend class Engine;
  friend class ComponentRegistry;
  SceneNode* node_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
};
