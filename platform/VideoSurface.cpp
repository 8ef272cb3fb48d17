#include "platform/VideoSurface.h"

void VideoSurface::setPicture(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return;
  pixels_.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  width_ = width;
  height_ = height;
  ++serial_;
}

void VideoSurface::clear() {
  pixels_.clear();
  width_ = height_ = 0;
  ++serial_;
}
