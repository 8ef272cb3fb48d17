#include "platform/ScrollView.h"

#include "platform/CanvasRect.h"
#include "platform/SceneNode.h"
#include "platform/UiScrollbar.h"

float ScrollView::travel() const {
  if (!content) return 0;
  float contentWidth = CanvasRect::sizeOf(*content).x;
  float viewWidth = CanvasRect::sizeOf(node()).x;
  return contentWidth > viewWidth ? contentWidth - viewWidth : 0;
}

// Content x that puts its left edge at the viewport's left edge (value 0).
float ScrollView::leftEdge() const {
  float viewMin = CanvasRect::minOf(node()).x;
  float contentMin = CanvasRect::minOf(*content).x;
  return viewMin - contentMin;
}

void ScrollView::beginDrag() { dragging_ = content != nullptr; }

void ScrollView::dragBy(float dx) {
  if (!dragging_ || !content) return;
  Vec3 p = content->localPosition();
  p.x += dx;
  content->setLocalPosition(p);
  if (scrollbar && travel() > 0) scrollbar->setValue((leftEdge() - p.x) / travel());
}

void ScrollView::endDrag() {
  dragging_ = false;
}

void ScrollView::lateLayout() {
  if (!content || dragging_) return;
  float v = scrollbar ? scrollbar->value() : 0;
  Vec3 p = content->localPosition();
  p.x = leftEdge() - v * travel();
  content->setLocalPosition(p);
}
