/*
 * Draws one quad for a node: its sprite, or plain colour when there is none and that is allowed.
 * setSprite() swaps the picture and marks the change, setNativeSize() measures the sprite already
 * set, and draw() works out tint and placement.
 */
#include "platform/widgets/UiImage.h"

#include <algorithm>

#include "platform/scene/CanvasRect.h"
#include "platform/draw/DrawContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

void UiImage::setSprite(const std::string& path) {
  auto next = engine().resources().sprite(path);
  if (next == sprite) return;
  sprite = std::move(next);
  engine().markChanged();
}

void UiImage::setNativeSize() {
  if (!sprite) return;
  if (auto* rect = node().get<CanvasRect>()) {
    // With both anchors on one point the parent's size adds nothing, so sizeDelta alone is the
    // size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  }
}

void UiImage::draw(DrawContext& ctx) const {
  if (!ctx.hasRect()) return;
  DrawColor tint = toDrawColor(color, ctx.alpha());
  if (tint.a == 0) return;
  Vec2 lo = ctx.rectMin(), size = ctx.rectSize();
  if (!sprite) {
    if (fillWithoutSprite) ctx.quad(lo, size, DrawTexture::solid(), tint);
    return;
  }
  if (preserveAspect && sprite->width > 0 && sprite->height > 0) {
    // Fit the picture's proportions inside the rectangle, centred.
    float k = std::min(size.x / float(sprite->width), size.y / float(sprite->height));
    // A 200 by 100 sprite in a 100 by 100 rectangle has k 0.5, is drawn 100 by 50 and starts 25
    // further along y.
    Vec2 fitted{sprite->width * k, sprite->height * k};
    lo = lo + (size - fitted) * 0.5f;
    size = fitted;
  }
  ctx.quad(lo, size, DrawTexture::picture(*sprite), tint);
}

void UiImage::describe(ComponentTypeBuilder<UiImage>& t) {
  t.field("color", &UiImage::color)
      .field("raycastTarget", &UiImage::raycastTarget)
      .field("fillWithoutSprite", &UiImage::fillWithoutSprite)
      .field("preserveAspect", &UiImage::preserveAspect)
      .property("sprite", &UiImage::setSprite);
}
