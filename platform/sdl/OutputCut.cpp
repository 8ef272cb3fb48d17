#include "platform/sdl/OutputCut.h"

#include <algorithm>
#include <cmath>

#include "platform/base/PolygonCut.h"

namespace {

// A vertex as the cutter reads it: position, uv, colour as floats.
constexpr int kStride = 8;

void put(const DrawVertex& v, std::vector<float>& out) {
  out.insert(out.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, float(v.color.r), float(v.color.g), float(v.color.b),
                         float(v.color.a)});
}

DrawVertex take(const float* p) {
  auto byte = [](float f) { return uint8_t(std::clamp(std::lround(f), 0l, 255l)); };
  return {{p[0], p[1]}, {byte(p[4]), byte(p[5]), byte(p[6]), byte(p[7])}, {p[2], p[3]}};
}

}  // namespace

bool OutputCut::fits(const CutRect& r, int w, int h) {
  return r.x >= -float(w) && r.y >= -float(h) && r.x + r.w <= 2.0f * float(w) && r.y + r.h <= 2.0f * float(h);
}

bool OutputCut::fits(const DrawVertex* v, int count, int w, int h) {
  for (int i = 0; i < count; ++i) {
    const Vec2 p = v[i].position;
    // Written so that a NaN does not fit.
    if (!(p.x >= -float(w) && p.y >= -float(h) && p.x <= 2.0f * float(w) && p.y <= 2.0f * float(h))) return false;
  }
  return true;
}

void OutputCut::triangles(const DrawVertex* v, int count, const int* indices, int indexCount, int w, int h) {
  vertices_.clear();
  indices_.clear();
  // Cut to the guard band, not to the output: SDL places a triangle's corners on whole pixels, and
  // a corner that far from the output moves the edges that show by no pixel.
  const float W = float(w), H = float(h);
  const CutPlane sides[4] = {{1, 0, 0, W}, {-1, 0, 0, 2 * W}, {0, 1, 0, H}, {0, -1, 0, 2 * H}};
  const int corners = indices ? indexCount : count;
  for (int t = 0; t + 3 <= corners; t += 3) {
    poly_.clear();
    for (int k = 0; k < 3; ++k) {
      int i = indices ? indices[t + k] : t + k;
      if (i < 0 || i >= count) break;
      put(v[i], poly_);
    }
    if (poly_.size() != 3 * kStride) continue;
    int left = 3;
    for (const CutPlane& side : sides)
      if ((left = cutPolygon(poly_, kStride, side, scratch_)) == 0) break;
    if (left == 0) continue;
    const int base = int(vertices_.size());
    for (int k = 0; k < left; ++k) vertices_.push_back(take(poly_.data() + k * kStride));
    fanIndices(base, left, indices_);
  }
}

void OutputCut::quad(const DrawVertex* v, int texW, int texH, DrawColor tint, int w, int h) {
  vertices_.clear();
  indices_.clear();
  // Output point of texel point (U, V): o + U * ex + V * ey, from the upper-left, upper-right and
  // lower-left corners.
  const Vec2 ul = v[3].position, ur = v[2].position, ll = v[0].position;
  const float du = (v[2].uv.x - v[3].uv.x) * float(texW), dv = (v[0].uv.y - v[3].uv.y) * float(texH);
  if (!(std::abs(du) > 0) || !(std::abs(dv) > 0)) return;
  const Vec2 ex = (ur - ul) * (1 / du), ey = (ll - ul) * (1 / dv);
  const Vec2 t3{v[3].uv.x * float(texW), v[3].uv.y * float(texH)};
  const Vec2 o = ul - ex * t3.x - ey * t3.y;
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (!(std::abs(det) > 1e-12f)) return;
  // The texel point under an output point.
  auto texel = [&](Vec2 p) {
    const Vec2 d = p - o;
    return Vec2{(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
  };
  float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
  const float m = kMargin;
  for (Vec2 p : {Vec2{-m, -m}, Vec2{float(w) + m, -m}, Vec2{-m, float(h) + m}, Vec2{float(w) + m, float(h) + m}}) {
    const Vec2 t = texel(p);
    u0 = std::min(u0, t.x), u1 = std::max(u1, t.x), v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
  }
  // Whole texels, within the quad's own.
  const float qu0 = std::min(t3.x, t3.x + du), qu1 = std::max(t3.x, t3.x + du);
  const float qv0 = std::min(t3.y, t3.y + dv), qv1 = std::max(t3.y, t3.y + dv);
  u0 = std::max(std::floor(u0), qu0), u1 = std::min(std::ceil(u1), qu1);
  v0 = std::max(std::floor(v0), qv0), v1 = std::min(std::ceil(v1), qv1);
  if (!(u1 > u0 && v1 > v0)) return;
  const float texelSide = std::max(std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y));
  if (texelSide < kLargeTexel) {
    // SDL truncates a corner's texel coordinate: a hair above the whole texel, so that each
    // corner takes its own.
    auto corner = [&](float U, float V) {
      return DrawVertex{o + ex * U + ey * V, tint, {(U + kHair) / float(texW), (V + kHair) / float(texH)}};
    };
    vertices_ = {corner(u0, v1), corner(u1, v1), corner(u1, v0), corner(u0, v0)};
    indices_ = {0, 1, 2, 0, 2, 3};
    return;
  }
  // Texels larger than kLargeTexel: SDL cannot stretch one that far, so each texel that shows is
  // its own piece, cut to the output, every corner on the texel's centre (one colour).
  const CutPlane sides[4] = {{1, 0, 0, m}, {-1, 0, 0, float(w) + m}, {0, 1, 0, m}, {0, -1, 0, float(h) + m}};
  for (float V = v0; V < v1; ++V)
    for (float U = u0; U < u1; ++U) {
      poly_.clear();
      for (Vec2 t : {Vec2{U, V + 1}, Vec2{U + 1, V + 1}, Vec2{U + 1, V}, Vec2{U, V}}) {
        const Vec2 p = o + ex * t.x + ey * t.y;
        poly_.insert(poly_.end(), {p.x, p.y, 0});
      }
      int left = 4;
      for (const CutPlane& side : sides)
        if ((left = cutPolygon(poly_, 3, side, scratch_)) == 0) break;
      if (left == 0) continue;
      // One colour: every corner on the texel's centre. The fan goes round a point in the middle,
      // so that SDL does not take an upright piece for a copy of the texels its corners span.
      const Vec2 uv{(U + 0.5f) / float(texW), (V + 0.5f) / float(texH)};
      Vec2 mid{};
      for (int k = 0; k < left; ++k) mid = mid + Vec2{poly_[size_t(k) * 3], poly_[size_t(k) * 3 + 1]} * (1.0f / float(left));
      const int base = int(vertices_.size());
      vertices_.push_back({mid, tint, uv});
      for (int k = 0; k < left; ++k) vertices_.push_back({{poly_[size_t(k) * 3], poly_[size_t(k) * 3 + 1]}, tint, uv});
      for (int k = 0; k < left; ++k) indices_.insert(indices_.end(), {base, base + 1 + k, base + 1 + (k + 1) % left});
    }
}

bool OutputCut::fill(CutRect& dst, int w, int h) {
  const float x0 = std::max(dst.x, -kMargin), y0 = std::max(dst.y, -kMargin);
  const float x1 = std::min(dst.x + dst.w, float(w) + kMargin), y1 = std::min(dst.y + dst.h, float(h) + kMargin);
  if (!(x1 > x0 && y1 > y0)) return false;
  dst = {x0, y0, x1 - x0, y1 - y0};
  return true;
}
