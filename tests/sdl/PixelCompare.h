#pragma once
// How many pixels two drawings of the same size disagree on: the colour of each pixel of two
// 32-bit XRGB surfaces, the unused top byte left out.

#include <cstdint>

#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"

inline int differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
  }
  return n;
}

inline int differingPixels(const Offscreen& a, const Offscreen& b) { return differingPixels(a.surface(), b.surface()); }
