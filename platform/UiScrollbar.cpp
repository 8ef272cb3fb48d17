/*
 * Keeps a scroll value from 0 to 1 and places the handle along the bar from it at layout time.
 */
#include "UiScrollbar.h"

#include <algorithm>
#include <cmath>

#include "CanvasRect.h"
#include "SceneNode.h"

void UiScrollbar::setValue(float v) { value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void UiScrollbar::lateLayout() {
  auto* rect = node().get<CanvasRect>();
  if (!handle || !rect) return;
  float handleWidth = CanvasRect::sizeOf(*handle).x;
  float travel = rect->width() - handleWidth;
  // On a bar 200 wide with a handle 40 wide, travel is 160, so value 0.5 gives 20 + 80 = 100 from
  // the left edge.
  float x = rect->localMin().x + handleWidth * 0.5f + travel * value_;
  handle->setLocalPosition({x, handle->localPosition().y, 0});
}
