#pragma once
// Turns this frame's pointer into widget events: the topmost hit image under a press finds the
// button, slider or scroll view above it; a release over the same button clicks it; a slider
// follows the pointer between its press and release calls; a scroll view drags once the pointer
// has moved far enough, and a drag cancels the press of a button inside it. Inactive nodes,
// images with alpha 0 and fade groups at alpha 0 are not hit.

#include <vector>

#include "Math.h"

class Engine;
class SceneNode;
class Button;
class UiSlider;
class ScrollView;

class UiEvents {
 public:
  /// Step 1 of a frame, after the input has taken its events.
  void dispatch(Engine& engine);
  /// The topmost hit node at a canvas point (an image that receives presses), or null.
  SceneNode* hitTest(SceneNode& root, Vec2 point) const;
  /// Forgets presses on nodes that are going away.
  void forget(const std::vector<SceneNode*>& doomed);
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

/// Corner points of `node`'s rectangle in canvas space (lower-left, lower-right, upper-right, upper-left).
bool worldQuad(const SceneNode& node, Vec2 out[4]);
