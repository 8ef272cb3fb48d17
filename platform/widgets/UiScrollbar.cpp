/*
 * Stores a clamped value and turns it into the handle's x at late layout.
 */
#include "platform/widgets/UiScrollbar.h"

#include "platform/scene/CanvasRect.h"
#include "platform/scene/SceneNode.h"

void UiScrollbar::setValue(float v) { value_ = clamp01(v); }

void UiScrollbar::lateLayout() {
  auto* rect = node().get<CanvasRect>();
  if (!handle || !rect) return;
  float handleWidth = CanvasRect::sizeOf(*handle).x;
  // A 200 wide bar with a 40 wide handle leaves 160 to travel; value 0.5 gives x 100 from the
  // left.
  float travel = rect->width() - handleWidth;
  float x = rect->localMin().x + handleWidth * 0.5f + travel * value_;
  handle->setLocalPosition({x, handle->localPosition().y, 0});
}
