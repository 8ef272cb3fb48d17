#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/PolygonCut.h"
#include "platform/scene/SceneNode.h"

static NodeTransform timesWith(const NodeTransform& m, const SceneNode& n, Quat q) {
  Vec3 s = n.localScale();
  NodeTransform r;
  r.x = m.dir(rotate(q, {s.x, 0, 0}));
  r.y = m.dir(rotate(q, {0, s.y, 0}));
  r.z = m.dir(rotate(q, {0, 0, s.z}));
  r.t = m.point(n.localPosition());
  return r;
}

NodeTransform NodeTransform::times(const SceneNode& n) const { return timesWith(*this, n, n.localRotation()); }

NodeTransform NodeTransform::timesUnrotated(const SceneNode& n) const { return timesWith(*this, n, Quat{}); }

TextLayout DrawContext::layoutText(const TextRun& run) const { return text_ ? text_->layout(run) : TextLayout{}; }

DrawTexture DrawContext::video(const VideoPicture& picture) {
  DrawTexture t;
  t.kind = DrawTextureKind::Video;
  t.video = list_->addVideo(picture);
  return t;
}

bool DrawContext::toPixels(Vec3 local, Vec2& out) const {
  Vec2 s;
  if (!projection_.toScreen(m_.point(local), s)) return false;
  out = view_.toWindow(s);
  return true;
}

bool DrawContext::pixelBox(Vec2 lo, Vec2 size, float box[4]) const {
  const Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
  for (Vec2 l : local) {
    Vec2 p;
    if (!toPixels({l.x, l.y, 0}, p)) return false;
    box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y), box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
  }
  return true;
}

bool DrawContext::outsideClip(float x0, float y0, float x1, float y1) const {
  return x1 <= float(clip_.x0) || x0 >= float(clip_.x1) || y1 <= float(clip_.y0) || y0 >= float(clip_.y1);
}

bool DrawContext::rectSeen(Vec2 lo, Vec2 size) const {
  float box[4];
  return !pixelBox(lo, size, box) || !outsideClip(box[0], box[1], box[2], box[3]);
}

float DrawContext::pixelsPerLocalUnit(Vec3 local) const {
  Vec2 a, b;
  if (!toPixels(local, a) || !toPixels(local + Vec3{0, 1, 0}, b)) return 0;
  return std::hypot(b.x - a.x, b.y - a.y);
}

bool DrawContext::turned() const {
  if (!projection_.perspective) return false;
  constexpr float kEps = 1e-4f;
  Vec3 x = projection_.dirToView(m_.x), y = projection_.dirToView(m_.y);
  return std::abs(x.z) > kEps * (length(x) + 1e-6f) || std::abs(y.z) > kEps * (length(y) + 1e-6f);
}

void DrawContext::quad(Vec2 lo, Vec2 size, const DrawTexture& texture, DrawColor tint, DrawBlend blend) {
  // Corners lower-left, lower-right, upper-right, upper-left; texture rows run top to bottom.
  const Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) {
    if (!toPixels({local[i].x, local[i].y, 0}, v[i].position)) {
      cutQuad(lo, size, texture, tint, blend);  // a corner at or behind the eye
      return;
    }
    v[i].color = tint;
    v[i].uv = uv[i];
  }
  const Vec2* p[4] = {&v[0].position, &v[1].position, &v[2].position, &v[3].position};
  float x0 = std::min({p[0]->x, p[1]->x, p[2]->x, p[3]->x}), x1 = std::max({p[0]->x, p[1]->x, p[2]->x, p[3]->x});
  float y0 = std::min({p[0]->y, p[1]->y, p[2]->y, p[3]->y}), y1 = std::max({p[0]->y, p[1]->y, p[2]->y, p[3]->y});
  if (outsideClip(x0, y0, x1, y1)) return;
  if (turned() && !withinGuard(x0, y0, x1, y1)) {
    // Seen in perspective far past the clip: its grid's squares would be larger than the output.
    cutQuad(lo, size, texture, tint, blend);
    return;
  }
  float cross = (p[1]->x - p[0]->x) * (p[3]->y - p[0]->y) - (p[1]->y - p[0]->y) * (p[3]->x - p[0]->x);
  float diag = (p[2]->x - p[0]->x) * (p[3]->y - p[1]->y) - (p[2]->y - p[0]->y) * (p[3]->x - p[1]->x);
  if (std::abs(cross) < 1e-3f && std::abs(diag) < 1e-3f) return;  // edge-on or scaled flat
  // Facing the viewer, the corners run counter-clockwise as seen: a negative cross in y-down pixels.
  if (hideBackFaces_ && (cross > 0) != backFlip_) return;

  DrawItem item;
  item.texture = texture;
  item.blend = blend;
  item.clip = clip_;
  item.seenSize = {std::hypot(p[1]->x - p[0]->x, p[1]->y - p[0]->y), std::hypot(p[3]->x - p[0]->x, p[3]->y - p[0]->y)};
  if (world_) item.depth = projection_.toView(m_.point({lo.x + size.x * 0.5f, lo.y + size.y * 0.5f, 0})).z;
  item.perspective = turned();
  if (!item.perspective || texture.kind == DrawTextureKind::Solid) {
    // A plain colour has no picture to bend: the projected corners are the whole shape.
    list_->add(item, v, 4);
    return;
  }
  // Perspective: a grid fine enough that the affine mapping of each triangle does not show.
  constexpr int n = kTurnGrid;
  DrawVertex grid[4 + (n + 1) * (n + 1)];
  int idx[n * n * 6];
  std::copy(v, v + 4, grid);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / n, t = float(j) / n;
      DrawVertex& g = grid[4 + j * (n + 1) + i];
      if (!toPixels({lo.x + size.x * u, lo.y + size.y * t, 0}, g.position)) return;
      g.color = tint;
      g.uv = {u, 1.0f - t};
    }
  int k = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
      idx[k++] = a, idx[k++] = b, idx[k++] = e;
      idx[k++] = a, idx[k++] = e, idx[k++] = d;
    }
  list_->add(item, grid, 4 + (n + 1) * (n + 1), idx, uint32_t(k));
}

void DrawContext::triangles(const Vec3* positions, const Vec2* uvs, const DrawColor* colors, uint32_t count,
                            const int* indices, uint32_t indexCount, const DrawTexture& texture, DrawBlend blend) {
  if (count == 0 || indexCount < 3) return;
  for (uint32_t i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || uint32_t(indices[i]) >= count) return;  // a broken mesh draws nothing
  std::vector<DrawVertex> v(count);
  std::vector<int> cutIndices;
  float depth = 0, x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool nearer = false, behind = false;
  for (uint32_t i = 0; i < count; ++i) {
    Vec3 view = projection_.toView(m_.point(positions[i]));
    depth += view.z;
    nearer = nearer || view.z <= projection_.farPlane;
    Vec2 s;
    if (!projection_.viewToScreen(view, s)) {
      behind = true;
      continue;
    }
    Vec2 px = view_.toWindow(s);
    v[i] = {px, colors ? colors[i] : DrawColor{}, uvs ? uvs[i] : Vec2{}};
    x0 = std::min(x0, px.x), x1 = std::max(x1, px.x), y0 = std::min(y0, px.y), y1 = std::max(y1, px.y);
  }
  if (world_ && !nearer) return;  // beyond the far plane
  if (behind) {
    // A point at or behind the eye: each triangle is cut at the near plane, in view space, where
    // its uvs and colours vary linearly.
    v.clear();
    x0 = y0 = 1e30f, x1 = y1 = -1e30f;
    const CutPlane front{0, 0, 1, -projection_.nearPlane * 1.001f - 1e-6f};
    std::vector<float> poly, scratch;
    for (uint32_t t = 0; t + 3 <= indexCount; t += 3) {
      poly.clear();
      for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t i = uint32_t(indices[t + k]);
        const Vec3 view = projection_.toView(m_.point(positions[i]));
        const Vec2 uv = uvs ? uvs[i] : Vec2{};
        const DrawColor c = colors ? colors[i] : DrawColor{};
        poly.insert(poly.end(), {view.x, view.y, view.z, uv.x, uv.y, float(c.r), float(c.g), float(c.b), float(c.a)});
      }
      const int left = cutPolygon(poly, 9, front, scratch);
      const int base = int(v.size());
      for (int k = 0; k < left; ++k) {
        const float* p = poly.data() + k * 9;
        Vec2 s;
        if (!projection_.viewToScreen({p[0], p[1], p[2]}, s)) s = projection_.centre;  // on the cut, rounding aside
        const Vec2 px = view_.toWindow(s);
        auto byte = [](float f) { return uint8_t(std::clamp(std::lround(f), 0l, 255l)); };
        v.push_back({px, {byte(p[5]), byte(p[6]), byte(p[7]), byte(p[8])}, {p[3], p[4]}});
        x0 = std::min(x0, px.x), x1 = std::max(x1, px.x), y0 = std::min(y0, px.y), y1 = std::max(y1, px.y);
      }
      fanIndices(base, left, cutIndices);
    }
    if (cutIndices.empty()) return;
    indices = cutIndices.data();
    indexCount = uint32_t(cutIndices.size());
  }
  if (outsideClip(x0, y0, x1, y1)) return;
  DrawItem item;
  item.texture = texture;
  item.blend = blend;
  item.shape = DrawShape::Triangles;
  item.clip = clip_;
  item.depth = world_ ? depth / float(count) : 0.0f;
  item.seenSize = {x1 - x0, y1 - y0};
  list_->add(item, v.data(), uint32_t(v.size()), indices, indexCount);
}

bool DrawContext::withinGuard(float x0, float y0, float x1, float y1) const {
  const float w = float(clip_.x1 - clip_.x0), h = float(clip_.y1 - clip_.y0);
  return x0 >= float(clip_.x0) - w && y0 >= float(clip_.y0) - h && x1 <= float(clip_.x1) + w && y1 <= float(clip_.y1) + h;
}

// The part of the node's plane (points (s, t) of it) that is in front of the near plane and
// within the clip: planes over (s, t), for cutPolygon on points (s, t, 0).
int DrawContext::seenPlanes(CutPlane out[5]) const {
  const ScreenProjection& pr = projection_;
  const Vec3 o = pr.toView(m_.t), ds = pr.dirToView(m_.x), dt = pr.dirToView(m_.y);
  // A plane over view space, a * v + w >= 0, as one over the node's plane.
  auto over = [&](Vec3 a, float w) { return CutPlane{dot(a, ds), dot(a, dt), 0, dot(a, o) + w}; };
  int n = 0;
  if (pr.perspective) out[n++] = over({0, 0, 1}, -pr.nearPlane * 1.001f - 1e-6f);
  // The clip, kMargin pixels wider (its cut edges never show), as screen units.
  constexpr float kMargin = 2;
  const Vec2 a = view_.toCanvas({float(clip_.x0) - kMargin, float(clip_.y0) - kMargin});
  const Vec2 b = view_.toCanvas({float(clip_.x1) + kMargin, float(clip_.y1) + kMargin});
  const float sx0 = std::min(a.x, b.x) - pr.centre.x, sx1 = std::max(a.x, b.x) - pr.centre.x;
  const float sy0 = std::min(a.y, b.y) - pr.centre.y, sy1 = std::max(a.y, b.y) - pr.centre.y;
  // Perspective: screen x = centre + focal * v.x / v.z, so sx0 <= that is focal * v.x - sx0 * v.z >= 0
  // (v.z > 0 past the near plane); orthographic: focal * v.x - sx0 >= 0.
  const float f = pr.focal;
  if (pr.perspective) {
    out[n++] = over({f, 0, -sx0}, 0), out[n++] = over({-f, 0, sx1}, 0);
    out[n++] = over({0, f, -sy0}, 0), out[n++] = over({0, -f, sy1}, 0);
  } else {
    out[n++] = over({f, 0, 0}, -sx0), out[n++] = over({-f, 0, 0}, sx1);
    out[n++] = over({0, f, 0}, -sy0), out[n++] = over({0, -f, 0}, sy1);
  }
  return n;
}

void DrawContext::cutQuad(Vec2 lo, Vec2 size, const DrawTexture& texture, DrawColor tint, DrawBlend blend) {
  CutPlane planes[5];
  const int planeCount = seenPlanes(planes);
  std::vector<float> poly, scratch;
  // The part seen, cut out of `poly` (points s, t, 0); false when none is.
  auto cut = [&] {
    for (int i = 0; i < planeCount; ++i)
      if (cutPolygon(poly, 3, planes[i], scratch) == 0) return false;
    return true;
  };
  poly = {lo.x, lo.y, 0, lo.x + size.x, lo.y, 0, lo.x + size.x, lo.y + size.y, 0, lo.x, lo.y + size.y, 0};
  if (!cut()) return;
  float s0 = 1e30f, t0 = 1e30f, s1 = -1e30f, t1 = -1e30f;
  for (size_t i = 0; i < poly.size(); i += 3)
    s0 = std::min(s0, poly[i]), s1 = std::max(s1, poly[i]), t0 = std::min(t0, poly[i + 1]), t1 = std::max(t1, poly[i + 1]);
  const std::vector<float> seen = poly;

  std::vector<DrawVertex> v;
  std::vector<int> idx;
  auto addPolygon = [&] {
    const int base = int(v.size());
    for (size_t i = 0; i < poly.size(); i += 3) {
      DrawVertex d;
      if (!toPixels({poly[i], poly[i + 1], 0}, d.position)) return false;
      d.color = tint;
      d.uv = {(poly[i] - lo.x) / size.x, 1.0f - (poly[i + 1] - lo.y) / size.y};
      v.push_back(d);
    }
    fanIndices(base, int(poly.size() / 3), idx);
    return true;
  };
  if (texture.kind == DrawTextureKind::Solid) {
    // A plain colour has no picture to bend: the part seen is the whole shape.
    if (!addPolygon()) return;
  } else {
    // A picture: a grid over the part seen, each square cut to it, so that the affine mapping of
    // each triangle does not show.
    constexpr int n = kTurnGrid;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const float a0 = s0 + (s1 - s0) * float(i) / n, a1 = s0 + (s1 - s0) * float(i + 1) / n;
        const float b0 = t0 + (t1 - t0) * float(j) / n, b1 = t0 + (t1 - t0) * float(j + 1) / n;
        poly = {a0, b0, 0, a1, b0, 0, a1, b1, 0, a0, b1, 0};
        if (cut() && !addPolygon()) return;
      }
  }
  if (idx.empty()) return;
  // Facing the viewer, as quad() decides: the part seen winds as the quad does.
  float area = 0, x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  {
    poly = seen;
    std::vector<Vec2> p;
    for (size_t i = 0; i < poly.size(); i += 3) {
      Vec2 q;
      if (!toPixels({poly[i], poly[i + 1], 0}, q)) return;
      p.push_back(q);
    }
    for (size_t i = 0; i < p.size(); ++i) {
      const Vec2 a = p[i], b = p[(i + 1) % p.size()];
      area += a.x * b.y - a.y * b.x;
      x0 = std::min(x0, a.x), x1 = std::max(x1, a.x), y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
    }
  }
  if (std::abs(area) < 1e-3f) return;  // edge-on
  if (hideBackFaces_ && (area > 0) != backFlip_) return;
  DrawItem item;
  item.texture = texture;
  item.blend = blend;
  item.shape = DrawShape::Triangles;
  item.clip = clip_;
  // The size the whole picture is seen at, from the part that shows.
  item.seenSize = {(x1 - x0) * size.x / std::max(s1 - s0, 1e-6f), (y1 - y0) * size.y / std::max(t1 - t0, 1e-6f)};
  if (world_) item.depth = projection_.toView(m_.point({(s0 + s1) * 0.5f, (t0 + t1) * 0.5f, 0})).z;
  list_->add(item, v.data(), uint32_t(v.size()), idx.data(), uint32_t(idx.size()));
}
