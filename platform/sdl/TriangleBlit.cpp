#include "platform/sdl/TriangleBlit.h"

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/BlendFill.h"
#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/TriangleShapes.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A corner as SDL's software renderer queues it: its pixel truncated and doubled (one bit of
// fixed point), its texel truncated.
struct Corner {
  int x, y;    // output, fixed point
  int sx, sy;  // picture
};

Corner cornerOf(const DrawVertex& v, int w, int h) {
  return {int(v.position.x) * 2, int(v.position.y) * 2, int(v.uv.x * float(w)), int(v.uv.y * float(h))};
}

// A triangle's corners as SDL takes them: the texel of the far edge is the last one in, not one
// past it. False when a texel would fall outside the picture (SDL would read past it).
bool corners(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const TrianglePicture& pic, Corner k[3]) {
  k[0] = cornerOf(a, pic.width, pic.height), k[1] = cornerOf(b, pic.width, pic.height), k[2] = cornerOf(c, pic.width, pic.height);
  const int maxX = std::max({k[0].sx, k[1].sx, k[2].sx}), minX = std::min({k[0].sx, k[1].sx, k[2].sx});
  const int maxY = std::max({k[0].sy, k[1].sy, k[2].sy}), minY = std::min({k[0].sy, k[1].sy, k[2].sy});
  for (int i = 0; i < 3; ++i) {
    if (maxX > minX && k[i].sx == maxX) --k[i].sx;
    if (maxY > minY && k[i].sy == maxY) --k[i].sy;
    if (k[i].sx < 0 || k[i].sy < 0 || k[i].sx >= pic.width || k[i].sy >= pic.height) return false;
  }
  return true;
}

int cross(const Corner& a, const Corner& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool topLeft(const Corner& a, const Corner& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// n / d (d > 0) as floor division: q + r / d, 0 <= r < d.
struct Quotient {
  int64_t q, r;
};

Quotient divide(int64_t n, int64_t d) {
  Quotient f{n / d, n % d};
  if (f.r < 0) f.r += d, --f.q;
  return f;
}

// The texel under each pixel of a row: u = nu / d and v = nv / d (floor), kept as the index
// v * width + u with the remainders, which carry into it; TexelStep is a pixel's step of them.
struct TexelStep {
  int64_t at, u, v;  // the index's step, and the remainders'
  TexelStep(int64_t su, int64_t sv, int64_t d, int64_t width) {
    const Quotient qu = divide(su, d), qv = divide(sv, d);
    at = qv.q * width + qu.q, u = qu.r, v = qv.r;
  }
};

struct TexelAt {
  int64_t at, ur, vr;
  TexelAt(int64_t nu, int64_t nv, int64_t d, int64_t width) {
    const Quotient u = divide(nu, d), v = divide(nv, d);
    at = v.q * width + u.q, ur = u.r, vr = v.r;
  }
  void next(const TexelStep& s, int64_t d, int64_t width) {
    at += s.at, ur += s.u, vr += s.v;
    if (ur >= d) ur -= d, ++at;
    if (vr >= d) vr -= d, at += width;
  }
};

// Narrows [first, last] to the pixels x where an edge's value e + x * step is not negative; false
// when none is left.
bool within(int64_t e, int64_t step, int& first, int& last) {
  if (step > 0) {
    if (e < 0) first = int(std::max<int64_t>(first, (-e + step - 1) / step));
  } else if (step < 0) {
    if (e < 0) return false;
    last = int(std::min<int64_t>(last, e / -step));
  } else if (e < 0) {
    return false;
  }
  return first <= last;
}

// One pixel of a triangle: the texel tinted, premultiplied and blended (or added) over d. A texel
// whose tinted alpha is 0 leaves d as it is.
uint32_t shadePixel(uint32_t s, uint32_t d, DrawColor tint, bool additive) {
  if (div255((s >> 24) * tint.a) == 0) return d;
  return additive ? addTinted(s, d, tint) : blendTinted(s, d, tint);
}

#if defined(__SSE2__)
// The same for four pixels at once, in 16-bit lanes (two pixels a register): x / 255 for x up to
// 255 * 255 is (x + 1 + (x >> 8)) >> 8 there too.
struct ShadeLanes {
  __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  __m128i rgb = _mm_set1_epi32(0x00ffffff), alpha, mod;
  explicit ShadeLanes(DrawColor t)
      : alpha(_mm_set1_epi32(t.a)), mod(_mm_set_epi16(0, t.r, t.g, t.b, 0, t.r, t.g, t.b)) {}
  __m128i div255(__m128i x) const { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); }
  __m128i mul255(__m128i a, __m128i b) const { return div255(_mm_mullo_epi16(a, b)); }
};

int shadeFour(uint32_t* out, const uint32_t* texels, int n, const ShadeLanes& k, bool additive) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i a = k.mul255(_mm_srli_epi32(s, 24), k.alpha);  // each pixel's alpha, in its low lane
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i cLo = k.mul255(k.mul255(_mm_unpacklo_epi8(s, k.zero), k.mod), aLo);
    const __m128i cHi = k.mul255(k.mul255(_mm_unpackhi_epi8(s, k.zero), k.mod), aHi);
    __m128i shaded;
    if (additive) {
      shaded = _mm_adds_epu8(_mm_packus_epi16(cLo, cHi), d);
    } else {
      const __m128i lo = _mm_add_epi16(cLo, k.mul255(_mm_unpacklo_epi8(d, k.zero), _mm_sub_epi16(k.full, aLo)));
      const __m128i hi = _mm_add_epi16(cHi, k.mul255(_mm_unpackhi_epi8(d, k.zero), _mm_sub_epi16(k.full, aHi)));
      shaded = _mm_packus_epi16(lo, hi);
    }
    const __m128i clear = _mm_cmpeq_epi32(a, k.zero);
    shaded = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, _mm_and_si128(shaded, k.rgb)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), shaded);
  }
  return i;
}
#endif

// One triangle, as SDL_SW_BlitTriangle draws it through its generic path (a tint, a blend, or
// formats that differ): corners c0..c2 (from corners()), one colour `tint`.
void blitOne(uint32_t* out, int pitch, DrawClip clip, const TrianglePicture& pic, bool additive, const Corner& c0,
             const Corner& c1, const Corner& c2, DrawColor tint) {
  int area = cross(c0, c1, c2.x, c2.y);
  if (area == 0) return;
  // The box of the corners, back on whole pixels, within the output and the clip.
  const int minX = std::min({c0.x, c1.x, c2.x}), maxX = std::max({c0.x, c1.x, c2.x});
  const int minY = std::min({c0.y, c1.y, c2.y}), maxY = std::max({c0.y, c1.y, c2.y});
  DrawClip box{minX >> 1, minY >> 1, 0, 0};
  box.x1 = box.x0 + ((maxX - minX) >> 1), box.y1 = box.y0 + ((maxY - minY) >> 1);
  box = box.intersect(clip);
  if (box.empty()) return;
  const bool clockwise = area > 0;
  area = std::abs(area);
  int d2d1y = (c1.y - c2.y) * 2, d0d2y = (c2.y - c0.y) * 2, d1d0y = (c0.y - c1.y) * 2;
  int d1d2x = (c2.x - c1.x) * 2, d2d0x = (c0.x - c2.x) * 2, d0d1x = (c1.x - c0.x) * 2;
  const int px = box.x0 * 2 + 1, py = box.y0 * 2 + 1;
  int w0row = cross(c1, c2, px, py), w1row = cross(c2, c0, px, py), w2row = cross(c0, c1, px, py);
  if (!clockwise) {
    d2d1y = -d2d1y, d0d2y = -d0d2y, d1d0y = -d1d0y, d1d2x = -d1d2x, d2d0x = -d2d0x, d0d1x = -d0d1x;
    w0row = -w0row, w1row = -w1row, w2row = -w2row;
  }
  const int b0 = topLeft(c1, c2, clockwise) ? 0 : -1, b1 = topLeft(c2, c0, clockwise) ? 0 : -1,
            b2 = topLeft(c0, c1, clockwise) ? 0 : -1;
  const int64_t sx0 = c0.sx - c2.sx, sx1 = c1.sx - c2.sx, sy0 = c0.sy - c2.sy, sy1 = c1.sy - c2.sy;
  const int64_t sx2 = int64_t(c2.sx) * area, sy2 = int64_t(c2.sy) * area;
  const int width = box.x1 - box.x0;
  const int64_t pw = pic.width;
  const TexelStep step(d2d1y * sx0 + d0d2y * sx1, d2d1y * sy0 + d0d2y * sy1, area, pw);  // a pixel's
  uint32_t texels[64];
  // One texel at every corner is the texel of every pixel (a piece of a picture drawn huge): blended,
  // the triangle is a fill of its tinted colour.
  const bool fill = !additive && sx0 == 0 && sx1 == 0 && sy0 == 0 && sy1 == 0;
  uint32_t inva = 0, add = 0;
  if (fill) {
    const uint32_t s = pic.pixels[size_t(c2.sy) * size_t(pw) + size_t(c2.sx)], a = div255((s >> 24) * tint.a);
    if (a == 0) return;
    inva = 255 - a, add = blendTinted(s, 0, tint);  // the colour premultiplied: blended over black
  }
  for (int y = box.y0; y < box.y1; ++y, w0row += d1d2x, w1row += d2d0x, w2row += d0d1x) {
    // The pixels of the row inside all three edges: [first, last], found from the edges' steps.
    int first = 0, last = width - 1;
    if (!within(w0row + b0, d2d1y, first, last) || !within(w1row + b1, d0d2y, first, last) ||
        !within(w2row + b2, d1d0y, first, last))
      continue;
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + size_t(y) * size_t(pitch)) + box.x0;
    if (fill) {
      blendColourRow(row + first, last - first + 1, inva, add);
      continue;
    }
    const int64_t w0 = w0row + int64_t(first) * d2d1y, w1 = w1row + int64_t(first) * d0d2y;
    TexelAt at(w0 * sx0 + w1 * sx1 + sx2, w0 * sy0 + w1 * sy1 + sy2, area, pw);
    // The row's texels a stretch at a time, then their pixels shaded together.
    for (int x = first; x <= last;) {
      const int n = std::min(int(std::size(texels)), last - x + 1);
      for (int i = 0; i < n; ++i, at.next(step, area, pw)) texels[i] = pic.pixels[size_t(at.at)];
      shadeRow(row + x, texels, n, tint, additive);
      x += n;
    }
  }
}

}  // namespace

void shadeRow(uint32_t* out, const uint32_t* texels, int n, DrawColor tint, bool additive) {
  int i = 0;
#if defined(__SSE2__)
  i = shadeFour(out, texels, n, ShadeLanes(tint), additive);
#endif
  shadeRowScalar(out + i, texels + i, n - i, tint, additive);
}

void shadeRowScalar(uint32_t* out, const uint32_t* texels, int n, DrawColor tint, bool additive) {
  for (int i = 0; i < n; ++i) out[i] = shadePixel(texels[i], out[i], tint, additive);
}

bool blitTriangles(SDL_Surface* surface, DrawClip clip, const TrianglePicture& picture, bool additive, const DrawVertex* v,
                   int count, const int* indices, int indexCount) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || !picture.pixels || picture.width <= 0 ||
      picture.height <= 0)
    return false;
  const int n = indices ? indexCount : count;
  if (n % 3 != 0 || !drawnAsTriangles(v, uint32_t(count), indices, uint32_t(indexCount))) return false;
  auto at = [&](int i) { return indices ? indices[i] : i; };
  Corner k[3];
  for (int i = 0; i < n; i += 3) {
    const DrawColor c = v[at(i)].color;
    if (!(v[at(i + 1)].color == c) || !(v[at(i + 2)].color == c)) return false;
    if (!corners(v[at(i)], v[at(i + 1)], v[at(i + 2)], picture, k)) return false;
  }
  clip = clip.intersect({0, 0, surface->w, surface->h});
  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return false;
  auto* out = static_cast<uint32_t*>(surface->pixels);
  for (int i = 0; i < n; i += 3) {
    corners(v[at(i)], v[at(i + 1)], v[at(i + 2)], picture, k);
    blitOne(out, surface->pitch, clip, picture, additive, k[0], k[1], k[2], v[at(i)].color);
  }
  if (lock) SDL_UnlockSurface(surface);
  return true;
}
