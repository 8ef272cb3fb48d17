/*
 * Projects shapes from a node's space to output pixels and appends them to the draw list as items.
 * A point goes through the node transform, the projection and then the canvas view; shapes that
 * fail a point or fall outside the clip are dropped before anything is added. Flat quads need only
 * their corners, while a textured quad tilted in perspective also gets a grid. The transforms are
 * composed parent first, so a child's map is built from the finished map of its parent.
 */
#include "platform/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneNode.h"

// Scale acts first, then the rotation `q`, then the parent's map, so each column is one scaled
// local axis carried into the layer. The position goes through point() and so also picks up the
// parent's translation.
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
  // The returned index counts within this list's videos, so the key has no meaning for another
  // list or after a clear.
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
  // Starts inside out, so that the first corner sets all four sides. On a false return the box is
  // only partly filled and must not be used.
  box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
  for (Vec2 l : local) {
    Vec2 p;
    if (!toPixels({l.x, l.y, 0}, p)) return false;
    box[0] = std::min(box[0], p.x), box[1] = std::min(box[1], p.y), box[2] = std::max(box[2], p.x), box[3] = std::max(box[3], p.y);
  }
  return true;
}

bool DrawContext::outsideClip(float x0, float y0, float x1, float y1) const {
  // Touching edges count as outside because the clip's upper bounds are exclusive: a box from 0 to
  // 10 shows nothing in a clip that starts at 10.
  return x1 <= float(clip_.x0) || x0 >= float(clip_.x1) || y1 <= float(clip_.y0) || y0 >= float(clip_.y1);
}

bool DrawContext::rectSeen(Vec2 lo, Vec2 size) const {
  float box[4];
  // A rectangle that cannot be projected counts as seen: the answer may be a needless yes, but it
  // is no only when the whole box is known to miss the clip.
  return !pixelBox(lo, size, box) || !outsideClip(box[0], box[1], box[2], box[3]);
}

float DrawContext::pixelsPerLocalUnit(Vec3 local) const {
  Vec2 a, b;
  if (!toPixels(local, a) || !toPixels(local + Vec3{0, 1, 0}, b)) return 0;
  // Measures the distance in both directions, so a rotated node gives its true scale: a step of
  // (3, 4) pixels gives 5.
  return std::hypot(b.x - a.x, b.y - a.y);
}

bool DrawContext::turned() const {
  if (!projection_.perspective) return false;
  constexpr float kEps = 1e-4f;
  Vec3 x = projection_.dirToView(m_.x), y = projection_.dirToView(m_.y);
  // The tolerance grows with the axis, so large scales do not turn rounding noise into tilt: for
  // an axis of length 100, a depth part up to about 0.01 still counts as flat.
  return std::abs(x.z) > kEps * (length(x) + 1e-6f) || std::abs(y.z) > kEps * (length(y) + 1e-6f);
}

void DrawContext::quad(Vec2 lo, Vec2 size, const DrawTexture& texture, DrawColor tint, DrawBlend blend) {
  // Corners lower-left, lower-right, upper-right, upper-left; texture rows run top to bottom.
  const Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  // v is 1 at the lower corners because the texture's first row is its top; the grid below flips v
  // the same way.
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) {
    if (!toPixels({local[i].x, local[i].y, 0}, v[i].position)) return;  // at or behind the eye
    v[i].color = tint;
    v[i].uv = uv[i];
  }
  const Vec2* p[4] = {&v[0].position, &v[1].position, &v[2].position, &v[3].position};
  float x0 = std::min({p[0]->x, p[1]->x, p[2]->x, p[3]->x}), x1 = std::max({p[0]->x, p[1]->x, p[2]->x, p[3]->x});
  float y0 = std::min({p[0]->y, p[1]->y, p[2]->y, p[3]->y}), y1 = std::max({p[0]->y, p[1]->y, p[2]->y, p[3]->y});
  if (outsideClip(x0, y0, x1, y1)) return;
  // `cross` is taken at the lower-left corner, `diag` from the two diagonals. Both must vanish
  // before the quad is dropped, since perspective can flatten one corner while the shape keeps an
  // area. A 10 x 10 square facing the viewer gives -100 and -200.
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
  // The centre's depth stands for the whole quad when items are sorted; outside the 3D world the
  // depth stays 0.
  if (world_) item.depth = projection_.toView(m_.point({lo.x + size.x * 0.5f, lo.y + size.y * 0.5f, 0})).z;
  item.perspective = turned();
  if (!item.perspective || texture.kind == DrawTextureKind::Solid) {
    // A plain colour has no picture to bend: the projected corners are the whole shape.
    list_->add(item, v, 4);
    return;
  }
  // Perspective: a grid fine enough that the affine mapping of each triangle does not show.
  constexpr int n = kTurnGrid;
  // With 12 squares per side this holds 4 corners plus 13 x 13 grid points, 173 vertices, and 864
  // indices. The corners stay in front, where a flat quad has them.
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
  std::vector<DrawVertex> v(count);
  float depth = 0, x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool nearer = false;
  for (uint32_t i = 0; i < count; ++i) {
    Vec3 view = projection_.toView(m_.point(positions[i]));
    Vec2 s;
    if (!projection_.viewToScreen(view, s)) return;
    depth += view.z;
    // One point at or before the far plane is enough to keep the mesh.
    nearer = nearer || view.z <= projection_.farPlane;
    Vec2 px = view_.toWindow(s);
    v[i] = {px, colors ? colors[i] : DrawColor{}, uvs ? uvs[i] : Vec2{}};
    x0 = std::min(x0, px.x), x1 = std::max(x1, px.x), y0 = std::min(y0, px.y), y1 = std::max(y1, px.y);
  }
  if (world_ && !nearer) return;  // beyond the far plane
  if (outsideClip(x0, y0, x1, y1)) return;
  // Checked before the item is added, so the list never holds a mesh from here that points past
  // its own vertices.
  for (uint32_t i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || uint32_t(indices[i]) >= count) return;  // a broken mesh draws nothing
  DrawItem item;
  item.texture = texture;
  item.blend = blend;
  item.shape = DrawShape::Triangles;
  item.clip = clip_;
  // Three points at depths 2, 4 and 6 sort as 4.
  item.depth = world_ ? depth / float(count) : 0.0f;
  item.seenSize = {x1 - x0, y1 - y0};
  list_->add(item, v.data(), count, indices, indexCount);
}
