/*
 * Works out user-interface rectangles from the parent's rectangle, the anchors and sizeDelta, and
 * moves nodes to match. Sizes are computed on demand: size() asks sizeOf() for the parent, which
 * asks size() again, until a canvas or a node with no rectangle ends the climb. The two setters go
 * the other way, turning a wanted placement into a local position and keeping the node's z.
 */
#include "platform/scene/CanvasRect.h"

#include <cmath>

#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

Vec2 CanvasRect::sizeOf(const SceneNode& node) {
  if (auto* r = node.get<CanvasRect>()) return r->size();
  if (auto* c = node.get<Canvas>()) return c->referenceSize;
  return {0, 0};
}

Vec2 CanvasRect::minOf(const SceneNode& node) {
  if (auto* r = node.get<CanvasRect>()) return r->localMin();
  return sizeOf(node) * -0.5f;
}

Vec2 CanvasRect::size() const {
  Vec2 parentSize = node().parent() ? sizeOf(*node().parent()) : Vec2{0, 0};
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Vec2 CanvasRect::localMin() const { return size() * Vec2{-pivot.x, -pivot.y}; }

// With a centred 800 wide parent, anchors 0 and 1 and offsets 10 and -10, lo is -390 and hi is
// 390, so size is 780, sizeDelta is -20 and a pivot of 0.5 lands at x 0.
void CanvasRect::setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  const SceneNode* parent = node().parent();
  Vec2 parentSize = parent ? sizeOf(*parent) : Vec2{0, 0};
  Vec2 parentMin = parent ? minOf(*parent) : Vec2{0, 0};
  Vec2 lo = parentMin + anchorMin * parentSize + offsetMin;
  Vec2 hi = parentMin + anchorMax * parentSize + offsetMax;
  Vec2 size = hi - lo;
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
  Vec2 p = lo + pivot * size;
  node().setLocalPosition({p.x, p.y, node().localPosition().z});
}

void CanvasRect::setAnchoredPosition(Vec2 position) {
  const SceneNode* parent = node().parent();
  Vec2 parentSize = parent ? sizeOf(*parent) : Vec2{0, 0};
  Vec2 parentMin = parent ? minOf(*parent) : Vec2{0, 0};
  Vec2 anchor = parentMin + anchorMin * parentSize;
  // For stretched anchors the reference is the point between the anchors weighted by the pivot.
  anchor = anchor + (anchorMax - anchorMin) * parentSize * pivot;
  Vec2 p = anchor + position;
  node().setLocalPosition({p.x, p.y, node().localPosition().z});
}

void CanvasRect::describe(ComponentTypeBuilder<CanvasRect>& t) {
  t.field("anchorMin", &CanvasRect::anchorMin)
      .field("anchorMax", &CanvasRect::anchorMax)
      .field("pivot", &CanvasRect::pivot)
      .field("sizeDelta", &CanvasRect::sizeDelta);
}

bool CanvasRect::pixelSize(const SceneNode& node, Vec3 scale, float pixelsPerUnit, Vec2& out) {
  const auto* rect = node.get<CanvasRect>();
  if (!rect) return false;
  Vec2 k = Vec2{std::abs(scale.x), std::abs(scale.y)} * pixelsPerUnit;
  for (const SceneNode* n = node.parent(); n; n = n->parent()) {
    if (n->get<Canvas>()) {
      out = rect->size() * k;
      return true;
    }
    // The canvas's own scale stays out, because the loop returns there before multiplying. A width
    // of 100 with scale 0.5, one parent scaled by 2 and 3 pixels per unit gives 300.
    k = k * Vec2{std::abs(n->localScale().x), std::abs(n->localScale().y)};
  }
  return false;
}
