/*
 * Dims each pixel by the share the colour lets through, then adds the premultiplied colour.
 * blendFill checks the surface and alpha, clips the rectangle, works out those two constants and
 * hands each row to blendColourRow. That takes four pixels at a time with SSE2 and leaves the rest
 * to blendPixel, so both must round alike or the last columns of a row would differ.
 */
#include "platform/sdl/BlendFill.h"

#include "platform/sdl/SdlHeaders.h"

#include <cstdint>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// SDL's blend of a channel: d * (255 - a) / 255 (truncated) plus the colour premultiplied the same
// way. x / 255 for x up to 255 * 255 is (x + 1 + (x >> 8)) >> 8, which works on packed lanes.
uint32_t blendPixel(uint32_t d, uint32_t inva, uint32_t add) {
  // Red and blue share a word: each product is at most 65025, so neither lane carries into the
  // other. For 200 * 155 = 31000 the next step gives (31000 + 1 + 121) >> 8 = 121, as 31000 / 255
  // does.
  uint32_t rb = (d & 0x00ff00ffu) * inva, g = ((d >> 8) & 0xffu) * inva;
  rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  g = ((g + 1u + (g >> 8)) >> 8) & 0xffu;
  return (rb | (g << 8)) + add;  // SDL writes the unused top byte as 0
}

}  // namespace

void blendColourRow(uint32_t* p, int n, uint32_t inva, uint32_t add) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i kInva = _mm_set1_epi16(static_cast<short>(inva)), kOne = _mm_set1_epi16(1);
  const __m128i kAdd = _mm_set1_epi32(static_cast<int>(add)), kRgb = _mm_set1_epi32(0x00ffffff);
  const __m128i kZero = _mm_setzero_si128();
  auto scale = [&](__m128i v) {  // 16-bit lanes: v * inva / 255
    v = _mm_mullo_epi16(v, kInva);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, kOne), _mm_srli_epi16(v, 8)), 8);
  };
  for (; x + 4 <= n; x += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    __m128i lo = scale(_mm_unpacklo_epi8(d, kZero)), hi = scale(_mm_unpackhi_epi8(d, kZero));
    // The lanes are at most 255 here, so packing does not saturate; the mask clears the top byte.
    __m128i out = _mm_add_epi32(_mm_and_si128(_mm_packus_epi16(lo, hi), kRgb), kAdd);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), out);
  }
#endif
  for (; x < n; ++x) p[x] = blendPixel(p[x], inva, add);
}

bool blendFill(SDL_Surface* surface, DrawClip rect, DrawColor colour) {
  if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_RGB888) return false;
  if (colour.a == 0 || colour.a == 255) return false;
  rect = rect.intersect({0, 0, surface->w, surface->h});
  // A rectangle wholly outside the surface counts as drawn.
  if (rect.empty()) return true;
  uint32_t a = colour.a, inva = 255 - a;
  // Both parts truncate, so no channel's sum passes 255 and the packed add cannot carry: 200 at
  // alpha 128 adds 100, over 100 * 127 / 255 = 49.
  uint32_t add = (colour.r * a / 255) << 16 | (colour.g * a / 255) << 8 | (colour.b * a / 255);
  bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return false;
  auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(rect.y0) * surface->pitch;
  for (int y = rect.y0; y < rect.y1; ++y, row += surface->pitch)
    blendColourRow(reinterpret_cast<uint32_t*>(row) + rect.x0, rect.x1 - rect.x0, inva, add);
  if (locked) SDL_UnlockSurface(surface);
  return true;
}
