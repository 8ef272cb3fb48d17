/*
 * Turns a press or drag into a value and shows it. Pointer events go through followPointer() to
 * setValue(), which clamps, stores and marks the change; lateLayout() later places fill and handle
 * from the stored value.
 */
#include "platform/widgets/UiSlider.h"

#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiEvents.h"

void UiSlider::setValue(float v) {
  v = clamp01(v);
  if (v == value_) return;
  value_ = v;
  if (Engine* e = node().engine()) e->markChanged();
}

PressAnswer UiSlider::pointerDown(const PointerEvent& e) {
  if (!interactable) return PressAnswer::Declined;
  invokeAll(onPointerDown);
  followPointer(e.position.x);  // the value follows the pointer from the press on
  return PressAnswer::Held;
}

void UiSlider::followPointer(float x) {
  Vec2 q[4];
  // Edges at x 100 and 300 turn a pointer at 150 into 0.25. A rectangle without positive width is
  // ignored, which keeps zero out of the division.
  if (worldQuad(node(), q) && q[1].x > q[0].x) setValue((x - q[0].x) / (q[1].x - q[0].x));
}

void UiSlider::lateLayout() {
  auto* rect = node().get<CanvasRect>();
  if (!rect) return;
  Vec2 lo = rect->localMin();
  float w = rect->width();
  if (fill)
    if (auto* f = fill->get<CanvasRect>()) {
      // The fill stretches from the left end to the value.
      f->anchorMin = {0, 0};
      // Value 0.25 ends the fill a quarter of the way across its parent; sizeDelta 0 adds nothing
      // to that.
      f->anchorMax = {value_, 1};
      f->pivot = {0, 0.5f};
      f->sizeDelta = {0, 0};
      fill->setLocalPosition({lo.x, 0, 0});
    }
  if (handle) handle->setLocalPosition({lo.x + w * value_, handle->localPosition().y, 0});
}

void UiSlider::describe(ComponentTypeBuilder<UiSlider>& t) {
  t.field("onPointerDown", &UiSlider::onPointerDown)
      .field("onPointerUp", &UiSlider::onPointerUp)
      .field("fill", &UiSlider::fill)
      .field("handle", &UiSlider::handle)
      .field("interactable", &UiSlider::interactable);
}
