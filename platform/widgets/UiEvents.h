#pragma once
// Routes this frame's pointer to the components that take it (Component's [Pointer] calls), naming
// no widget kind:
//  - A press hits the topmost target node: one whose components answer the pointer there
//    (pointerArea). "Topmost" is the scene pass's walk (SceneDraw.h: the layers of ScreenSpace.h,
//    tree order inside, later over earlier), with its rules: inactive nodes, nodes scaled to nothing,
//    fade groups at alpha 0 and what lies outside a RectMask are not hit; nor is a group that is
//    not interactable. Hit areas are what is drawn: the same projections map nodes to the screen.
//  - The nearest Press component from the hit node up gets pointerDown, then every move and the
//    release (pointerUp); a release over its node or under it clicks it (pointerClick).
//  - The nearest Drag component from the hit node up takes the press over once it has moved far
//    enough (dragStarts): the press ends cancelled, and the drag follows the pointer to its release.
//    A press that is Held keeps every drag away.
// One pointer at a time: other fingers that touch down while it is held are passed over.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Math.h"

class Component;
class Engine;
class SceneNode;
struct Touch;

class UiEvents {
 public:
  /// The routing of `engine`, which it runs at frame step 1 from the first use on (the widgets'
  /// installWidgets makes it before the first scene).
  static UiEvents& of(Engine& engine);
  /// Hit testing alone, routing nothing.
  UiEvents() = default;
  /// Routes `engine`'s pointer each frame, forgets what goes with the scene or its nodes.
  explicit UiEvents(Engine& engine);
  ~UiEvents();
  UiEvents(const UiEvents&) = delete;
  UiEvents& operator=(const UiEvents&) = delete;

  /// Step 1 of a frame, after the input has taken its events.
  void dispatch(Engine& engine);
  /// The topmost target node at a canvas point, or null.
  SceneNode* hitTest(SceneNode& root, Vec2 point) const;
  /// Forgets presses on nodes for which `doomed` holds (they are going away).
  void forget(const std::function<bool(SceneNode&)>& doomed);
  void reset();

 private:
  void press(SceneNode& root, const Touch& t);
  void release(SceneNode& root, const Touch& t);
  Engine* engine_ = nullptr;
  uint64_t route_ = 0;
  uint64_t cleanup_ = 0;
  int pointer_ = -1;
  Vec2 pressAt_;
  Component* press_ = nullptr;
  Component* drag_ = nullptr;
  bool dragging_ = false;
};

/// Corner points of `node`'s rectangle as seen on the screen (lower-left, lower-right,
/// upper-right, upper-left); false when the node has no CanvasRect or is not seen.
bool worldQuad(const SceneNode& node, Vec2 out[4]);
/// Where the origin of `node` is seen on the screen; false when it is not seen.
bool screenPoint(const SceneNode& node, Vec2& out);
