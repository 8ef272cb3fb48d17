/*
 * Loads an image's sprite by path, sizes its rectangle to the sprite's pixels, and names what a
 * scene may set.
 */
#include "platform/UiImage.h"

#include "platform/CanvasRect.h"
#include "platform/Engine.h"
#include "platform/SceneNode.h"

void UiImage::setSprite(const std::string& path) {
  sprite = engine().resources().sprite(path);
}

// Does nothing without a sprite or a CanvasRect. Bringing the anchors together leaves no stretch
// to add to the sprite's size.
void UiImage::setNativeSize() {
  if (!sprite) return;
  if (auto* rect = node().get<CanvasRect>()) {
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  }
}

void UiImage::describe(ComponentTypeBuilder<UiImage>& t) {
  t.field("color", &UiImage::color)
      .field("raycastTarget", &UiImage::raycastTarget)
      .field("fillWithoutSprite", &UiImage::fillWithoutSprite)
      .field("preserveAspect", &UiImage::preserveAspect)
      .property("sprite", &UiImage::setSprite);
}
