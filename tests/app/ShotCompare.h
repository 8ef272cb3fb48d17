#pragma once
// How far apart two screenshots of the same screen are when drawn by different renderers. SDL's
// software renderer and a GPU place pictures, edges and turned shapes up to a pixel apart (whole-
// pixel cuts against sub-pixel sampling) and filter stretched pictures differently, so a pixel
// counts as matched when its colour lies, within `tolerance`, among those of the other shot no
// further than `reach` pixels from it. What stays unmatched is a real difference: a missing,
// moved or recoloured thing.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

struct ShotDifference {
  bool comparable = false;  // both load, as pictures of one size
  int largest = 0;          // the largest channel difference of any pixel with the same pixel of the other
  int unmatched = 0;        // pixels of either shot with no match in the other (see above)
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

inline SurfacePtr loadShot(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  SDL_Surface* rgb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  return {rgb, &SDL_FreeSurface};
}

inline uint32_t shotPixel(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

inline int channelDifference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return d;
}

// Whether `p` lies, channel by channel, within `tolerance` of the range of the colours of `b` in
// the square of `reach` around (x, y) (a pixel a filter or an edge's coverage mixed from its
// neighbours lies within their range).
inline bool withinNeighbours(uint32_t p, const SDL_Surface* b, int x, int y, int tolerance, int reach) {
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int v = std::max(0, y - reach); v <= std::min(b->h - 1, y + reach); ++v)
    for (int u = std::max(0, x - reach); u <= std::min(b->w - 1, x + reach); ++u) {
      const uint32_t q = shotPixel(b, u, v);
      for (int c = 0; c < 3; ++c) {
        const int value = int((q >> (8 * c)) & 0xff);
        low[c] = std::min(low[c], value), high[c] = std::max(high[c], value);
      }
    }
  for (int c = 0; c < 3; ++c) {
    const int value = int((p >> (8 * c)) & 0xff);
    if (value < low[c] - tolerance || value > high[c] + tolerance) return false;
  }
  return true;
}

// Pixels of `a` that match no colours of `b` near them (withinNeighbours); most match the pixel
// in their own place, and only the others are looked at further.
inline int unmatchedPixels(const SDL_Surface* a, const SDL_Surface* b, int tolerance, int reach) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const uint32_t p = shotPixel(a, x, y);
      n += channelDifference(p, shotPixel(b, x, y)) > tolerance && !withinNeighbours(p, b, x, y, tolerance, reach);
    }
  return n;
}

inline ShotDifference compareShots(const SDL_Surface* a, const SDL_Surface* b, int tolerance, int reach) {
  ShotDifference d;
  if (!a || !b || a->w != b->w || a->h != b->h) return d;
  d.comparable = true;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) d.largest = std::max(d.largest, channelDifference(shotPixel(a, x, y), shotPixel(b, x, y)));
  d.unmatched = unmatchedPixels(a, b, tolerance, reach) + unmatchedPixels(b, a, tolerance, reach);
  return d;
}
