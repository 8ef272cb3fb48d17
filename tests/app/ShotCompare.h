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
#include <vector>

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

// The per-channel range of each pixel's square of `reach` around it, as two pictures of the
// channels' lows and highs (taken along rows, then along columns).
struct ShotRange {
  std::vector<uint32_t> low, high;
};

inline ShotRange shotRange(const SDL_Surface* s, int reach) {
  const int w = s->w, h = s->h;
  auto pass = [](const std::vector<uint32_t>& in, int w, int h, int reach, bool rows, bool lows) {
    std::vector<uint32_t> out(in.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int best[3] = {lows ? 255 : 0, lows ? 255 : 0, lows ? 255 : 0};
        for (int d = -reach; d <= reach; ++d) {
          const int u = rows ? x + d : x, v = rows ? y : y + d;
          if (u < 0 || v < 0 || u >= w || v >= h) continue;
          const uint32_t q = in[size_t(v) * w + u];
          for (int c = 0; c < 3; ++c) {
            const int value = int((q >> (8 * c)) & 0xff);
            best[c] = lows ? std::min(best[c], value) : std::max(best[c], value);
          }
        }
        out[size_t(y) * w + x] = uint32_t(best[0]) | uint32_t(best[1]) << 8 | uint32_t(best[2]) << 16;
      }
    return out;
  };
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = shotPixel(s, x, y);
  return {pass(pass(pixels, w, h, reach, true, true), w, h, reach, false, true),
          pass(pass(pixels, w, h, reach, true, false), w, h, reach, false, false)};
}

// Pixels of `a` whose colour lies outside the range, widened by `tolerance`, of the colours of
// `b` in the square of `reach` around them, channel by channel (a pixel a filter or an edge's
// coverage mixed from its neighbours lies within their range).
inline int unmatchedPixels(const SDL_Surface* a, const SDL_Surface* b, int tolerance, int reach) {
  const ShotRange range = shotRange(b, reach);
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const uint32_t p = shotPixel(a, x, y), low = range.low[size_t(y) * a->w + x], high = range.high[size_t(y) * a->w + x];
      bool matched = true;
      for (int c = 0; c < 3; ++c) {
        const int value = int((p >> (8 * c)) & 0xff);
        matched = matched && value >= int((low >> (8 * c)) & 0xff) - tolerance && value <= int((high >> (8 * c)) & 0xff) + tolerance;
      }
      n += !matched;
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
