#include "platform/sdl/TriangleBlit.h"

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TriangleShapes.h"

#include <algorithm>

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

// A quotient n / d (d > 0) stepped along a row: q + r / d, 0 <= r < d, as floor division.
struct Steps {
  int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
  void start(int64_t n, int64_t step, int64_t den) {
    d = den;
    q = n / d, r = n % d;
    if (r < 0) r += d, --q;
    dq = step / d, dr = step % d;
    if (dr < 0) dr += d, --dq;
  }
  void next() {
    q += dq, r += dr;
    if (r >= d) r -= d, ++q;
  }
};

uint32_t div255(uint32_t v) { return v / 255; }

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
  const bool modColour = tint.r != 255 || tint.g != 255 || tint.b != 255, modAlpha = tint.a != 255;
  const int width = box.x1 - box.x0;
  Steps u, v;
  for (int y = box.y0; y < box.y1; ++y, w0row += d1d2x, w1row += d2d0x, w2row += d0d1x) {
    // The pixels of the row inside all three edges: [first, last], found from the edges' steps.
    int first = 0, last = width - 1;
    if (!within(w0row + b0, d2d1y, first, last) || !within(w1row + b1, d0d2y, first, last) ||
        !within(w2row + b2, d1d0y, first, last))
      continue;
    const int64_t w0 = w0row + int64_t(first) * d2d1y, w1 = w1row + int64_t(first) * d0d2y;
    u.start(w0 * sx0 + w1 * sx1 + sx2, d2d1y * sx0 + d0d2y * sx1, area);
    v.start(w0 * sy0 + w1 * sy1 + sy2, d2d1y * sy0 + d0d2y * sy1, area);
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + size_t(y) * size_t(pitch)) + box.x0;
    for (int x = first; x <= last; ++x, u.next(), v.next()) {
      const uint32_t s = pic.pixels[size_t(v.q) * size_t(pic.width) + size_t(u.q)];
      uint32_t sa = s >> 24;
      if (modAlpha) sa = div255(sa * tint.a);
      if (sa == 0) continue;  // a clear texel leaves the output as it is, blended or added
      uint32_t sr = (s >> 16) & 0xff, sg = (s >> 8) & 0xff, sb = s & 0xff;
      if (modColour) sr = div255(sr * tint.r), sg = div255(sg * tint.g), sb = div255(sb * tint.b);
      if (sa == 255 && !additive) {
        row[x] = (sr << 16) | (sg << 8) | sb;
        continue;
      }
      if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
      const uint32_t d = row[x];
      uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
      if (additive) {
        dr = std::min(255u, sr + dr), dg = std::min(255u, sg + dg), db = std::min(255u, sb + db);
      } else {
        dr = sr + div255((255 - sa) * dr), dg = sg + div255((255 - sa) * dg), db = sb + div255((255 - sa) * db);
      }
      row[x] = (dr << 16) | (dg << 8) | db;
    }
  }
}

}  // namespace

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
