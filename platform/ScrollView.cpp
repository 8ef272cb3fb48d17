#include "platform/ScrollView.h"

#include "platform/CanvasRect.h"
#include "platform/SceneNode.h"
#include "platform/UiScrollbar.h"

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

// Canvas units per unit of the viewport's own space along the axis: the content keeps up with the
// finger inside a scaled panel too (the audio player's body rests at 0.97).
float ScrollView::canvasPerUnit() const {
  Vec3 origin = node().localToWorld({0, 0, 0});
  Vec3 step = node().localToWorld(vertical ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
  return length(step - origin);
}

void ScrollView::beginDrag() { dragging_ = content != nullptr; }

void ScrollView::dragBy(Vec2 delta) {
  float room = travel(), scale = canvasPerUnit();
  if (!dragging_ || !content || room <= 0 || scale <= 0) return;
  Vec3 p = content->localPosition();
  float& at = axisOf(p);
  at += along(delta) / scale;
  content->setLocalPosition(p);
  setValue(direction() * (at - startEdge()) / room);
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
