/*
 * Copies a surface's pixels into an array without row padding and later writes back any rectangle
 * of them. The size, count and look stored beside them identify the picture. restore() checks only
 * the size, so whether the items still match is for holds() to answer first.
 */
#include "platform/sdl/KeptBase.h"

#include "platform/sdl/SdlHeaders.h"

#include <cstring>

namespace {

// Runs `copy` over the surface's pixels, locked when they must be.
template <class Copy>
bool withPixels(SDL_Surface* surface, Copy copy) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return false;
  copy(static_cast<uint8_t*>(surface->pixels), surface->pitch);
  if (lock) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace

bool KeptBase::keep(SDL_Surface* surface, size_t count, uint64_t look) {
  // Clearing first means a failed call leaves nothing that holds() could match.
  clear();
  if (!surface || count == 0) return false;
  const int w = surface->w, h = surface->h;
  pixels_.resize(size_t(w) * size_t(h));
  const bool kept = withPixels(surface, [&](const uint8_t* pixels, int pitch) {
    // Copied row by row, since the surface's pitch may exceed w * 4 bytes.
    for (int y = 0; y < h; ++y) std::memcpy(&pixels_[size_t(y) * w], pixels + size_t(y) * pitch, size_t(w) * 4);
  });
  if (!kept) {
    clear();
    return false;
  }
  width_ = w, height_ = h, count_ = count, look_ = look;
  return true;
}

bool KeptBase::restore(SDL_Surface* surface, DrawClip rect) const {
  if (!surface || count_ == 0 || surface->w != width_ || surface->h != height_) return false;
  rect = rect.intersect({0, 0, width_, height_});
  // A rectangle wholly outside the output succeeds with nothing to copy.
  if (rect.empty()) return true;
  return withPixels(surface, [&](uint8_t* pixels, int pitch) {
    const size_t n = size_t(rect.x1 - rect.x0) * 4;
    for (int y = rect.y0; y < rect.y1; ++y)
      std::memcpy(pixels + size_t(y) * pitch + size_t(rect.x0) * 4, &pixels_[size_t(y) * width_ + rect.x0], n);
  });
}

bool KeptBase::holds(size_t count, uint64_t look, int w, int h) const {
  return count_ != 0 && count == count_ && look == look_ && w == width_ && h == height_;
}

void KeptBase::clear() {
  // The vector keeps its capacity, so keeping another frame of that size needs no allocation.
  pixels_.clear();
  width_ = height_ = 0;
  count_ = 0;
  look_ = 0;
}
