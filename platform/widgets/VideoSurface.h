#pragma once
// Shows the pictures of a video over the node's rectangle: an 8-bit RGBA (or BGRA) picture that
// the video player replaces whenever it has a new frame (`serial` counts the changes, so the
// drawing backend uploads a texture only when it changed). Its colour's alpha fades the picture.
// The picture is shared, not copied, when the player hands over its own buffer: the surface keeps
// it alive (and unwritten: the player reuses a buffer only once nobody else holds it).

#include <cstdint>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/base/PixelOrder.h"
#include "platform/scene/Tweens.h"

class VideoSurface : public Component, public AlphaTarget {
 public:
  Color color{1, 1, 1, 1};

  /// Replaces the picture with a copy of `rgba` (width * height * 4 bytes in `order`, rows top to bottom).
  void setPicture(const uint8_t* rgba, int width, int height, PixelOrder order = PixelOrder::Rgba);
  /// The same without a copy: the surface holds `rgba` until the next picture or clear(), and the
  /// owner must not write it while it is held (shared_ptr::use_count tells).
  void setPicture(std::shared_ptr<const uint8_t> rgba, int width, int height, PixelOrder order = PixelOrder::Rgba);
  PixelOrder order() const { return order_; }
  void clear();
  /// The picture (width() * height() * 4 bytes), null when there is none.
  const uint8_t* pixels() const { return pixels_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t serial() const { return serial_; }

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
  SceneNode& alphaNode() override { return node(); }
  void draw(DrawContext& ctx) const override;

  static void describe(ComponentTypeBuilder<VideoSurface>& t) { t.field("color", &VideoSurface::color); }

 private:
  std::shared_ptr<const uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  PixelOrder order_ = PixelOrder::Rgba;
  uint64_t serial_ = 0;
};
