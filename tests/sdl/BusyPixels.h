#pragma once
// Busy colours for pixel-exact drawing tests: every pixel differs from its neighbours, so a pixel
// taken from the wrong place, or blended over the wrong one, shows.

#include <cstdint>

#include "platform/sdl/SdlHeaders.h"

inline uint32_t busyColour(uint32_t x, uint32_t y) { return ((x * 2654435761u) ^ (y * 40503u) ^ ((x + y) * 97u)) & 0xffffff; }

/// A w x h XRGB8888 surface of busy colours, to draw over.
inline SDL_Surface* busySurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = busyColour(uint32_t(x) * 5, uint32_t(y));
  }
  return s;
}
