#include "platform/sdl/TurnedBlit.h"

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/SdlHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// [SECTION] Where SDL puts the turned picture

// SDL's turned picture: its box (output pixels), and how a pixel of the box finds its source.
struct TurnBox {
  int x = 0, y = 0, w = 0, h = 0;
  int quarter = -1;  // 0..3: a multiple of 90 degrees, copied pixel for pixel; -1: sampled
  int icos = 0, isin = 0;  // 16.16 steps through the picture per pixel along a row
  double left = 0, cx = 0, cy = 0;  // the box's left edge and the centre, against the unturned rectangle
  int cx16 = 0, cy16 = 0;
};

// SDL's own arithmetic, in its order and its types (the float centre, the truncated rectangle, the
// angle's sine and cosine in double), so that the boxes and the sample points are its own.
TurnBox turnBox(const TurnedRect& place, int fw, int fh) {
  const float cxf = place.w / 2.0f, cyf = place.h / 2.0f;
  const double rad = place.degrees * (3.141592653589793238462643383279502884 / 180.0);
  const double s = std::sin(rad), c = std::cos(rad);
  double xs[4], ys[4];
  const double corners[4][2] = {{0.5, 0.5}, {fw - 0.5, 0.5}, {0.5, fh - 0.5}, {fw - 0.5, fh - 0.5}};
  for (int k = 0; k < 4; ++k) {
    const double sx = corners[k][0] - cxf, sy = corners[k][1] - cyf;
    xs[k] = c * sx - s * sy + cxf;
    ys[k] = s * sx + c * sy + cyf;
  }
  TurnBox b;
  const int minx = int(std::floor(std::min({xs[0], xs[1], xs[2], xs[3]})));
  const int maxx = int(std::ceil(std::max({xs[0], xs[1], xs[2], xs[3]})));
  const int miny = int(std::floor(std::min({ys[0], ys[1], ys[2], ys[3]})));
  const int maxy = int(std::ceil(std::max({ys[0], ys[1], ys[2], ys[3]})));
  b.x = minx, b.y = miny, b.w = maxx - minx, b.h = maxy - miny;
  double sangle = -s, cangle = c;  // SDL's rotations run the other way
  const int angle90 = int(place.degrees / 90);
  if (angle90 == place.degrees / 90) {
    b.quarter = ((angle90 % 4) + 4) % 4;
    if (b.quarter & 1) b.w = fh, b.h = fw, cangle = 0, sangle = b.quarter == 1 ? -1 : 1;
    else b.w = fw, b.h = fh, cangle = b.quarter == 0 ? 1 : -1, sangle = 0;
  }
  b.isin = int(sangle * 65536.0);
  b.icos = int(cangle * 65536.0);
  b.cx = cxf, b.cy = cyf;
  b.cx16 = int(b.cx * 65536.0), b.cy16 = int(b.cy * 65536.0);
  b.left = double(b.x) + 0 + 0.5 - b.cx;
  return b;
}

// Floor and ceiling of n / d for d != 0, either sign.
int64_t floorDiv(int64_t n, int64_t d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0))); }
int64_t ceilDiv(int64_t n, int64_t d) { return n / d + ((n % d != 0) && ((n < 0) == (d < 0))); }

// Narrows [i0, i1) to the steps i where lo <= start + i * step <= hi.
void keepWithin(int64_t start, int64_t step, int64_t lo, int64_t hi, int& i0, int& i1) {
  if (step == 0) {
    if (start < lo || start > hi) i1 = i0;
    return;
  }
  int64_t a = step > 0 ? ceilDiv(lo - start, step) : ceilDiv(hi - start, step);
  int64_t b = step > 0 ? floorDiv(hi - start, step) : floorDiv(lo - start, step);
  i0 = int(std::max<int64_t>(i0, a));
  i1 = int(std::min<int64_t>(i1, b + 1));
}

// [SECTION] Sampling as SDL turns

// SDL's bilinear step for one channel: 16-bit weights, differences shifted down (not rounded).
inline uint32_t lerpChannel(int c0, int c1, int e) { return uint32_t((((c1 - c0) * e) >> 16) + c0) & 0xff; }

// Used where SSE2 is missing (arm64); built everywhere, so it keeps compiling on x86 too.
[[maybe_unused]] inline uint32_t sampleScalar(const uint32_t* p, int pitch, int ex, int ey) {
  const uint32_t c00 = p[0], c01 = p[1], c10 = p[pitch], c11 = p[pitch + 1];
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int t1 = int(lerpChannel(int((c00 >> shift) & 0xff), int((c01 >> shift) & 0xff), ex));
    int t2 = int(lerpChannel(int((c10 >> shift) & 0xff), int((c11 >> shift) & 0xff), ex));
    out |= lerpChannel(t1, t2, ey) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// The same four channels at once. (d * e) >> 16 for a 16-bit e is the signed high product, which
// reads e at or above 32768 as e - 65536, plus d back for those (without a branch: e's top bit
// comes at random).
inline __m128i lerpLanes(__m128i c0, __m128i c1, int e) {
  const __m128i d = _mm_sub_epi16(c1, c0);
  const __m128i high = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(e)));
  const __m128i back = _mm_and_si128(d, _mm_set1_epi16(static_cast<short>(-(e >> 15))));
  return _mm_add_epi16(_mm_add_epi16(high, back), c0);
}

// The sampled pixel as four 16-bit lanes (b, g, r, a).
inline __m128i sampleLanes(const uint32_t* p, int pitch, int ex, int ey) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);  // c00, c01
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch)), zero);  // c10, c11
  const __m128i t = lerpLanes(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom), ex);  // t1, t2
  return lerpLanes(t, _mm_unpackhi_epi64(t, t), ey);
}

inline __m128i div255Lanes(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// One pixel: sampled at (sdx, sdy), which lie inside the picture's sampled part, blended over *out.
template <bool Tinted>
inline void turnPixel(const TurnSource& src, int sdx, int sdy, DrawColor tint, uint32_t* out) {
  const uint32_t* p = src.pixels + ptrdiff_t(sdy >> 16) * src.width + (sdx >> 16);
  // Transparent all round: the sample is too, and blends as nothing.
  if (((p[0] | p[1] | p[src.width] | p[src.width + 1]) >> 24) == 0) return;
  const int ex = sdx & 0xffff, ey = sdy & 0xffff;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = sampleLanes(p, src.width, ex, ey);
  const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*out)), zero);
  __m128i o;
  if constexpr (!Tinted) {
    // SDL copies an opaque sample and leaves the output alone under a clear one.
    const int a = _mm_extract_epi16(s, 3);
    if (a == 0) return;
    if (a == 255) {
      *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero))) & 0xffffffu;
      return;
    }
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a)), inverse = _mm_set1_epi16(static_cast<short>(255 - a));
    o = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8), _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
  } else {
    const __m128i mod = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, 0, 0, 0, 0);
    __m128i c = div255Lanes(_mm_mullo_epi16(s, mod));  // colour and alpha times the tint
    const __m128i alpha = _mm_shufflelo_epi16(c, 0xff);
    c = div255Lanes(_mm_mullo_epi16(c, alpha));  // premultiplied (at 255 this changes nothing)
    o = _mm_add_epi16(c, div255Lanes(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
  }
  *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(o, zero))) & 0xffffffu;
#else
  const uint32_t s = sampleScalar(p, src.width, ex, ey);
  *out = Tinted ? blendTinted(s, *out, tint) : blendPlain(s, *out);
#endif
}

template <bool Tinted>
void drawSampled(SDL_Surface* surface, DrawClip area, const TurnSource& src, const TurnBox& b, int ox, int oy, DrawColor tint) {
  // A pixel is drawn where SDL's sample and its right and lower neighbours lie in the picture.
  const int64_t xmax = (int64_t(src.width - 1) << 16) - 1, ymax = (int64_t(src.height - 1) << 16) - 1;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  for (int y = area.y0; y < area.y1; ++y) {
    const int j = y - oy;
    const double top = double(b.y) + j + 0.5 - b.cy;
    const int sdx = int((b.icos * b.left - b.isin * top) + b.cx16 - (1 << 15));
    const int sdy = int((b.isin * b.left + b.icos * top) + b.cy16 - (1 << 15));
    int i0 = area.x0 - ox, i1 = area.x1 - ox;
    keepWithin(sdx, b.icos, 0, xmax, i0, i1);
    keepWithin(sdy, b.isin, 0, ymax, i0, i1);
    auto* out = reinterpret_cast<uint32_t*>(rows + ptrdiff_t(y) * surface->pitch) + ox;
    for (int i = i0; i < i1; ++i) turnPixel<Tinted>(src, sdx + i * b.icos, sdy + i * b.isin, tint, out + i);
  }
}

// A multiple of 90 degrees: SDL copies the picture's pixels turned, unsampled.
void drawQuarter(SDL_Surface* surface, DrawClip area, const TurnSource& src, const TurnBox& b, int ox, int oy, DrawColor tint) {
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const int w = src.width, h = src.height;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  for (int y = area.y0; y < area.y1; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(rows + ptrdiff_t(y) * surface->pitch);
    const int j = y - oy;
    for (int x = area.x0; x < area.x1; ++x) {
      const int i = x - ox;
      const int sx = b.quarter == 0 ? i : b.quarter == 1 ? j : b.quarter == 2 ? w - 1 - i : w - 1 - j;
      const int sy = b.quarter == 0 ? j : b.quarter == 1 ? h - 1 - i : b.quarter == 2 ? h - 1 - j : i;
      const uint32_t s = src.pixels[ptrdiff_t(sy) * w + sx];
      out[x] = tinted ? blendTinted(s, out[x], tint) : blendPlain(s, out[x]);
    }
  }
}

}  // namespace

bool turnedBlit(SDL_Surface* surface, DrawClip clip, const TurnSource& picture, const TurnedRect& place, DrawColor tint) {
  if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_RGB888 || !picture.pixels) return false;
  // SDL cuts the rectangle to whole pixels and stretches the picture to that size before turning it.
  const int fx = int(place.x), fy = int(place.y), fw = int(place.w), fh = int(place.h);
  if (fw != picture.width || fh != picture.height || fw <= 0 || fh <= 0) return false;
  const TurnBox b = turnBox(place, fw, fh);
  // Not turned at all (a whole number of turns): SDL blends a tinted opaque picture its own way
  // there, and a plain copy is what the caller has for it anyway.
  if (b.quarter == 0) return false;
  const int ox = fx + b.x, oy = fy + b.y;
  const DrawClip area = clip.intersect({0, 0, surface->w, surface->h}).intersect({ox, oy, ox + b.w, oy + b.h});
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  if (picture.opaque && tinted && tint.a == 255 && b.quarter < 0) return false;
  if (area.empty() || tint.a == 0) return true;
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) return false;
  if (b.quarter >= 0) drawQuarter(surface, area, picture, b, ox, oy, tint);
  else if (tinted) drawSampled<true>(surface, area, picture, b, ox, oy, tint);
  else drawSampled<false>(surface, area, picture, b, ox, oy, tint);
  if (locked) SDL_UnlockSurface(surface);
  return true;
}
