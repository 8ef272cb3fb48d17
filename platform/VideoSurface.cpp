/*
 * Holds a copy of the latest video picture and draws it, tinted, over the node's rectangle.
 * Setting or clearing the picture raises a serial number and marks the engine changed.
 */
#include "platform/VideoSurface.h"

#include "platform/DrawContext.h"
#include "platform/Engine.h"

void VideoSurface::setPicture(const uint8_t* rgba, int width, int height, PixelOrder order) {
  // A bad picture is ignored, so the previous one stays.
  if (!rgba || width <= 0 || height <= 0) return;
  pixels_.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  width_ = width;
  height_ = height;
  order_ = order;
  // The serial goes along with the pixels in draw(), because a new picture can have the same
  // address and size as the last.
  ++serial_;
  if (Engine* e = node().engine()) e->markChanged();
}

void VideoSurface::clear() {
  pixels_.clear();
  width_ = height_ = 0;
  ++serial_;
  if (Engine* e = node().engine()) e->markChanged();
}

void VideoSurface::draw(DrawContext& ctx) const {
  if (!ctx.hasRect() || width_ <= 0 || height_ <= 0 || pixels_.empty()) return;
  DrawColor tint = toDrawColor(color, ctx.alpha());
  if (tint.a == 0) return;
  ctx.quad(ctx.rectMin(), ctx.rectSize(), ctx.video({this, pixels_.data(), width_, height_, serial_, order_}), tint);
}
