/*
 * Holds the latest video picture and draws it as one tinted quad. Both setPicture() forms end in
 * the shared-pointer one, which stores the picture and raises serial_; draw() passes that number
 * along with the pixels.
 */
#include "platform/widgets/VideoSurface.h"

#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/scene/Engine.h"

void VideoSurface::setPicture(const uint8_t* rgba, int width, int height, PixelOrder order) {
  if (!rgba || width <= 0 || height <= 0) return;
  auto copy = std::make_shared<std::vector<uint8_t>>(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // This pointer aims at the bytes but shares ownership of the vector, so the copy lives as long
  // as the surface holds it.
  setPicture(std::shared_ptr<const uint8_t>(copy, copy->data()), width, height, order);
}

void VideoSurface::setPicture(std::shared_ptr<const uint8_t> rgba, int width, int height, PixelOrder order) {
  if (!rgba || width <= 0 || height <= 0) return;
  pixels_ = std::move(rgba);
  width_ = width;
  height_ = height;
  order_ = order;
  ++serial_;
  // A playing video asks for the step of its next picture itself (MoviePlayer).
  if (Engine* e = node().engine()) e->markChangedOnce();
}

void VideoSurface::clear() {
  pixels_.reset();
  width_ = height_ = 0;
  // The count goes on rising instead of returning to 0, so the next picture can't repeat an
  // earlier serial.
  ++serial_;
  if (Engine* e = node().engine()) e->markChanged();
}

void VideoSurface::draw(DrawContext& ctx) const {
  if (!ctx.hasRect() || width_ <= 0 || height_ <= 0 || !pixels_) return;
  DrawColor tint = toDrawColor(color, ctx.alpha());
  if (tint.a == 0) return;
  ctx.quad(ctx.rectMin(), ctx.rectSize(), ctx.video({this, pixels_.get(), width_, height_, serial_, order_}), tint);
}
