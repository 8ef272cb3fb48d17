#pragma once
// Shows a sprite of the ResourceStore over the node's rectangle, tinted by a colour whose alpha
// can be faded. Without a sprite it draws the tint as a plain rectangle only when `fillWithoutSprite`.

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/io/ResourceStore.h"
#include "platform/scene/Tweens.h"

class UiImage : public Component, public AlphaTarget {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color{1, 1, 1, 1};
  /// Receives pointer presses (buttons); an image with alpha 0 is never hit.
  bool raycastTarget = true;
  /// Draws the colour where no sprite is set (panels, bars); a missing picture otherwise draws nothing.
  bool fillWithoutSprite = false;
  /// Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect = false;

  /// Sets the sprite by its store path; a missing sprite leaves the image without a picture.
  void setSprite(const std::string& path);
  /// Sizes the rectangle to the sprite's own size in pixels.
  void setNativeSize();

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
  SceneNode& alphaNode() override { return node(); }
  void draw(DrawContext& ctx) const override;
  /// Its picture takes presses when it is a raycast target seen above alpha 0.
  PointerArea pointerArea(float alpha) const override {
    return raycastTarget && color.a * alpha > 0 ? PointerArea::Drawn : PointerArea::PassesThrough;
  }

  static void describe(ComponentTypeBuilder<UiImage>& t);
};
