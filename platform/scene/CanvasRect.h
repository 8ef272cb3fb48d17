#pragma once
// The rectangle of a user-interface node, in canvas units. The node's local position is where its
// pivot sits relative to its parent's pivot; anchors tie the rectangle's size to the parent's:
//   size = (anchorMax - anchorMin) * parent size + sizeDelta.
// A node without a CanvasRect has no size of its own; its children measure from its origin.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class CanvasRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  /// The rectangle's size now.
  Vec2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  /// The rectangle's lower-left corner in the node's own space.
  Vec2 localMin() const;
  /// Places the rectangle by its corners' offsets from its anchors in the parent's rectangle
  /// (both (0, 0) with anchors 0 and 1: fill the parent). Moves the node and sets sizeDelta.
  void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
  /// Places the pivot at `position` from the anchor point (anchors equal) in the parent's rectangle.
  void setAnchoredPosition(Vec2 position);

  /// Size of the rectangle that `node`'s children measure against: its CanvasRect, or the canvas.
  static Vec2 sizeOf(const SceneNode& node);
  /// Lower-left corner of that rectangle in `node`'s space.
  static Vec2 minOf(const SceneNode& node);
  /// The size on screen, in window pixels, of `node`'s rectangle: under its own `scale` (given, as
  /// an animation knows the scale it moves about) and its parents' scales up to their canvas,
  /// times `pixelsPerUnit` (Engine::pixelsPerUnit). False without a rectangle, or for a node on
  /// no canvas (a world node), whose size on screen this cannot tell.
  static bool pixelSize(const SceneNode& node, Vec3 scale, float pixelsPerUnit, Vec2& out);

  static void describe(ComponentTypeBuilder<CanvasRect>& t);
};
