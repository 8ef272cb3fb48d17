#include "platform/widgets/ScrollView.h"

#include <cmath>

#include "platform/scene/CanvasRect.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiScrollbar.h"

float ScrollView::travel() const {
  if (!content) return 0;
  float contentLength = along(CanvasRect::sizeOf(*content));
  float viewLength = along(CanvasRect::sizeOf(node()));
  return contentLength > viewLength ? contentLength - viewLength : 0;
}

// Horizontal: the content's left edge on the viewport's left edge. Vertical: top edge on top edge.
float ScrollView::startEdge() const {
  Vec2 viewMin = CanvasRect::minOf(node()), contentMin = CanvasRect::minOf(*content);
  if (!vertical) return viewMin.x - contentMin.x;
  float viewTop = viewMin.y + CanvasRect::sizeOf(node()).y;
  float contentTop = contentMin.y + CanvasRect::sizeOf(*content).y;
  return viewTop - contentTop;
}

void ScrollView::setValue(float v) {
  if (scrollbar) return scrollbar->setValue(v);
  value_ = clamp01(v);
}

void ScrollView::beginDrag() { dragging_ = content != nullptr; }

void ScrollView::dragBy(Vec2 delta) {
  // Canvas units per unit of the viewport's own space: the content keeps up with the finger
  // inside a scaled panel too (the audio player's body rests at 0.97).
  Vec3 worldScale = node().worldScale();
  float room = travel(), scale = vertical ? worldScale.y : worldScale.x;
  if (!dragging_ || !content || room <= 0 || scale == 0) return;
  Vec3 p = content->localPosition();
  float& at = axisOf(p);
  at += along(delta) / scale;
  content->setLocalPosition(p);
  setValue(direction() * (at - startEdge()) / room);
}

bool ScrollView::dragStarts(Vec2 moved) const { return std::abs(along(moved)) > kDragThreshold; }

void ScrollView::pointerDragBegin(const PointerEvent& e) {
  beginDrag();
  dragBy(e.delta);
}

void ScrollView::endDrag() {
  dragging_ = false;
}

void ScrollView::lateLayout() {
  if (!content || dragging_) return;
  Vec3 p = content->localPosition();
  axisOf(p) = startEdge() + direction() * value() * travel();
  content->setLocalPosition(p);
}
