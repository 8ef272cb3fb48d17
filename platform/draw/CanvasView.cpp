/*
 * Converts points between canvas units and window pixels; both directions share one uniform fit
 * scale, so they undo each other while it is positive.
 */
#include "platform/draw/CanvasView.h"

#include <algorithm>

float CanvasView::scale() const {
  if (canvasSize.x <= 0 || canvasSize.y <= 0) return 0;
  return std::max(0.0f, std::min(windowSize.x / canvasSize.x, windowSize.y / canvasSize.y));
}

Vec2 CanvasView::canvasOrigin() const { return (windowSize - canvasExtent()) * 0.5f; }

Vec2 CanvasView::toWindow(Vec2 c) const {
  float s = scale();
  return {windowSize.x * 0.5f + c.x * s, windowSize.y * 0.5f - c.y * s};
}

Vec2 CanvasView::toCanvas(Vec2 w) const {
  float s = scale();
  // Scale is 0 for an empty canvas or window, which would divide by zero below.
  if (s <= 0) return {0, 0};
  return {(w.x - windowSize.x * 0.5f) / s, (windowSize.y * 0.5f - w.y) / s};
}
