#pragma once
// Textures the plain SDL loops of the benchmarks draw with in place of the app's own.

#include <algorithm>

#include "platform/sdl/SdlHeaders.h"

/// A w x h texture of text-like coverage: a quarter of its pixels opaque, the rest clear.
inline SDL_Texture* textLike(SDL_Renderer* r, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = ((x / 2 + y / 2) % 4 == 0) ? 0xff303050 : 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
