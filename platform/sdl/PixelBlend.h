#pragma once
// One ARGB pixel (straight alpha) blended over an XRGB8888 one with the arithmetic of SDL's own
// blended blits, so that pixels drawn straight into the software renderer's surface are the very
// pixels SDL's copy would give (platform/sdl/TurnedBlit, platform/sdl/SpanBlit, and SDL's
// triangles in platform/sdl/TriangleBlit).

#include <cstdint>

#include "platform/draw/DrawList.h"

// x / 255 for x up to 255 * 255, exactly.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// s over d with no tint: SDL's per-pixel alpha blit. An opaque pixel is copied, a clear one
// leaves d. On x86 SDL takes its MMX blitter: s * a / 256 + d * (255 - a) / 256 per channel,
// each truncated. Elsewhere (arm64) its C blitter: d + (s - d) * a / 256, red and blue packed in
// one word (a borrow from blue reaches red) and green alone.
inline uint32_t blendPlain(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s & 0xffffffu;
#if defined(__x86_64__) || defined(__i386__)
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((((s >> shift) & 0xff) * a >> 8) + (((d >> shift) & 0xff) * (255 - a) >> 8)) << shift;
  return out;
#else
  const uint32_t s1 = s & 0xff00ffu, d1 = d & 0xff00ffu, s2 = s & 0xff00u, d2 = d & 0xff00u;
  return ((d1 + ((s1 - d1) * a >> 8)) & 0xff00ffu) | ((d2 + ((s2 - d2) * a >> 8)) & 0xff00u);
#endif
}

// With a tint: SDL's modulating blit (colour and alpha times the tint, premultiplied, then over).
inline uint32_t blendTinted(uint32_t s, uint32_t d, DrawColor tint) {
  uint32_t a = div255((s >> 24) * tint.a);
  const uint32_t mod[3] = {tint.b, tint.g, tint.r};
  uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    uint32_t c = div255(((s >> (8 * k)) & 0xff) * mod[k]);
    if (a < 255) c = div255(c * a);
    out |= (c + div255((255 - a) * ((d >> (8 * k)) & 0xff))) << (8 * k);
  }
  return out;
}

// Added with a tint: SDL's additive modulating blit (colour times the tint, premultiplied by the
// alpha times the tint's, added to d and clamped at 255).
inline uint32_t addTinted(uint32_t s, uint32_t d, DrawColor tint) {
  uint32_t a = div255((s >> 24) * tint.a);
  const uint32_t mod[3] = {tint.b, tint.g, tint.r};
  uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    uint32_t c = div255(div255(((s >> (8 * k)) & 0xff) * mod[k]) * a);
    uint32_t sum = c + ((d >> (8 * k)) & 0xff);
    out |= (sum > 255 ? 255 : sum) << (8 * k);
  }
  return out;
}
