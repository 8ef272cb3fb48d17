#pragma once
// Turns this frame's pointer into widget events: the topmost hit image under a press finds the
// button, slider or scroll view above it; a release over the same button clicks it; a slider
// reports the press and the release and follows the pointer in between; a scroll view drags once
// the pointer has moved far enough, and a drag cancels the press of a button inside it.
// Inactive nodes, nodes scaled to nothing, images with alpha 0 and fade groups at alpha 0 are not
// hit, nor is anything under a RectMask outside the mask's rectangle. "Topmost" is the drawing
// order of ScreenSpace.h (cameras, then canvases by sortOrder; tree order inside, later over
// earlier). Hit areas are what is drawn: the same projections map nodes to the screen.

#include <functional>
#include <vector>

#include "platform/Math.h"

class Engine;
class SceneNode;
class Button;
class UiSlider;
class ScrollView;

class UiEvents {
 public:
  /// Step 1 of a frame, after the input has taken its events.
  void dispatch(Engine& engine);
  /// The topmost hit node at a canvas point (an image that receives presses, or the rectangle
  /// of a button or scroll view without an image), or null.
  SceneNode* hitTest(SceneNode& root, Vec2 point) const;
  /// Forgets presses on nodes for which `doomed` holds (they are going away).
  void forget(const std::function<bool(SceneNode&)>& doomed);
  void reset();

  /// Canvas units the pointer must move before a press inside a scroll view becomes a drag.
  static constexpr float kDragThreshold = 24;

 private:
  int pointer_ = -1;
  Vec2 pressAt_;
  Button* button_ = nullptr;
  UiSlider* slider_ = nullptr;
  ScrollView* scroll_ = nullptr;
  bool dragging_ = false;
};

/// Corner points of `node`'s rectangle as seen on the screen (lower-left, lower-right,
/// upper-right, upper-left); false when the node has no CanvasRect or is not seen.
bool worldQuad(const SceneNode& node, Vec2 out[4]);
/// Where the origin of `node` is seen on the screen; false when it is not seen.
bool screenPoint(const SceneNode& node, Vec2& out);
