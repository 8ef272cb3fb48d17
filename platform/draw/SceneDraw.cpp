#include "platform/draw/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/BackFaceHidden.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Component.h"
#include "platform/draw/ComposedPicture.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/FadeGroup.h"
#include "platform/draw/RectMask.h"
#include "platform/scene/SceneNode.h"
#include "platform/draw/ScreenSpace.h"

// Pixels covered by the screen rectangle `lo`..`lo + size`.
static DrawClip pixelRect(const CanvasView& view, Vec2 lo, Vec2 size) {
  Vec2 a = view.toWindow(lo), b = view.toWindow(lo + size);
  return {int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))), int(std::lround(std::max(a.x, b.x))),
          int(std::lround(std::max(a.y, b.y)))};
}

// What the walk carries down the tree while drawing.
struct DrawState {
  NodeTransform m;  // the parent's transform, then (after enter) the node's
  float alpha = 1;
  DrawClip clip;
  bool hideBack = false;
};

class SceneDrawPass {
 public:
  SceneDrawPass(const CanvasView& view, TextMeasure* text, DrawList& list) {
    ctx_.list_ = &list;
    ctx_.text_ = text;
    ctx_.view_ = view;
  }

  void run(const SceneNode& root) {
    const CanvasView& view = ctx_.view_;
    // Everything outside the canvas is letterbox and stays black.
    Vec2 origin = view.canvasOrigin(), extent = view.canvasExtent();
    screen_ = {int(std::lround(origin.x)), int(std::lround(origin.y)), 0, 0};
    screen_.x1 = screen_.x0 + int(std::lround(extent.x));
    screen_.y1 = screen_.y0 + int(std::lround(extent.y));
    if (screen_.empty()) return;
    walkLayers(*this, root, view.canvasSize, DrawState{});
    endWorld();
  }

  // [The walk's calls]

  bool layer(const SceneLayer& layer, DrawState& s) {
    const CanvasView& view = ctx_.view_;
    DrawClip clip = screen_.intersect(pixelRect(view, layer.viewMin, layer.viewSize));
    if (layer.camera != camera_ || !layer.world) endWorld();
    if (layer.camera != camera_) {
      camera_ = layer.camera;
      if (camera_ && camera_->clear && !clip.empty()) clearViewport(*camera_, clip, firstCamera_);
      firstCamera_ = firstCamera_ && !camera_;
    }
    if (layer.world && worldFrom_ < 0) worldFrom_ = std::ptrdiff_t(ctx_.list_->items().size());
    if (clip.empty()) return false;
    ctx_.projection_ = layer.projection;
    ctx_.world_ = layer.world;
    ctx_.pixelsPerUnit_ = view.scale() * layer.unitScale;
    s.clip = clip;
    return true;
  }

  bool enter(const SceneNode& node, DrawState& s) {
    if (!composing_ && !ctx_.world_)
      if (auto* c = node.get<ComposedPicture>(); c && c->compose && compose(node, s)) return false;
    s.m = s.m.times(node);
    place(node, s);
    return true;
  }

  bool mask(const SceneNode&, DrawState& s) {
    if (composing_) {
      composeFailed_ = true;  // its clip is a rectangle of the output, not of the picture
      return false;
    }
    s.clip = s.clip.intersect(maskClip());
    return !s.clip.empty();
  }

  void visit(const SceneNode& node, DrawState& s) {
    if (auto* marker = node.get<BackFaceHidden>()) s.hideBack = marker->hide;
    ctx_.clip_ = s.clip;
    ctx_.hideBackFaces_ = s.hideBack;
    for (auto& c : node.components()) c->draw(ctx_);
  }

 private:
  // A camera's 3D items are drawn farther first.
  void endWorld() {
    if (worldFrom_ >= 0) ctx_.list_->sortByDepth(size_t(worldFrom_));
    worldFrom_ = -1;
  }

  void clearViewport(const Camera& camera, const DrawClip& clip, bool first) {
    DrawColor c = toDrawColor(camera.clearColor);
    c.a = 255;
    if (first && c == DrawColor{0, 0, 0, 255}) return;  // the output starts black
    DrawItem item;
    item.background = true;
    item.clip = clip;
    float x0 = float(clip.x0), y0 = float(clip.y0), x1 = float(clip.x1), y1 = float(clip.y1);
    // Corners lower-left, lower-right, upper-right, upper-left, as every quad.
    DrawVertex v[4] = {{{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}, {{x1, y0}, c, {1, 0}}, {{x0, y0}, c, {0, 0}}};
    item.seenSize = {x1 - x0, y1 - y0};
    ctx_.list_->add(item, v, 4);
  }

  // The pixels inside `node`'s rectangle, for a RectMask; empty when it is not seen.
  DrawClip maskClip() const {
    float box[4];
    if (!ctx_.hasRect_ || !ctx_.pixelBox(ctx_.rectMin_, ctx_.rectSize_, box)) return {};
    return {int(std::lround(box[0])), int(std::lround(box[1])), int(std::lround(box[2])), int(std::lround(box[3]))};
  }

  // The context for `node` (shown, its FadeGroup applied) drawn with the transform `s.m`.
  void place(const SceneNode& node, const DrawState& s) {
    ctx_.node_ = &node;
    ctx_.m_ = s.m;
    ctx_.alpha_ = s.alpha;
    ctx_.hasRect_ = false;
    if (auto* rect = node.get<CanvasRect>()) {
      ctx_.rectMin_ = rect->localMin();
      ctx_.rectSize_ = rect->size();
      ctx_.hasRect_ = ctx_.rectSize_.x > 0 && ctx_.rectSize_.y > 0;
    }
  }

  // A ComposedPicture's subtree as one picture (ComposedPicture.h): its items drawn with the node
  // unrotated go to the list's layers, and one quad shows them with the node's real transform.
  // False when the picture could not equal its layers: then nothing is written.
  bool compose(const SceneNode& node, const DrawState& s) {
    NodeTransform m = s.m.times(node), upright = s.m.timesUnrotated(node);
    // Unrotated, the node's plane must lie flat on the output, its x axis right and y axis up:
    // node point (x, y) at pixel o + x * ax + y * ay.
    ctx_.m_ = upright;
    if (ctx_.turned()) return false;
    Vec2 o, px, py;
    if (!ctx_.toPixels({0, 0, 0}, o) || !ctx_.toPixels({1, 0, 0}, px) || !ctx_.toPixels({0, 1, 0}, py)) return false;
    Vec2 ax = px - o, ay = py - o;
    if (!(ax.x > 0) || !(ay.y < 0) || std::abs(ax.y) > 1e-4f * ax.x || std::abs(ay.x) > 1e-4f * -ay.y) return false;
    // Seen from behind, the layers that face the viewer are those that wind the other way unrotated.
    ctx_.m_ = m;
    Vec2 ro, rx, ry;
    if (!ctx_.toPixels({0, 0, 0}, ro) || !ctx_.toPixels({1, 0, 0}, rx) || !ctx_.toPixels({0, 1, 0}, ry)) return false;
    Vec2 rax = rx - ro, ray = ry - ro;
    bool fromBehind = rax.x * ray.y - rax.y * ray.x > 0;
    // Shown unturned, the picture's pixels are the output's. Turned, its layers are placed from
    // the node's origin, so that a card moving at one angle keeps its picture; the quad places it.
    bool unturned = !ctx_.turned() && std::abs(rax.x - ax.x) <= 1e-3f * ax.x && std::abs(rax.y) <= 1e-3f * ax.x &&
                    std::abs(ray.y - ay.y) <= 1e-3f * -ay.y && std::abs(ray.x) <= 1e-3f * -ay.y;
    const Vec2 base = unturned ? Vec2{} : o;

    DrawList& list = *ctx_.list_;
    DrawList& layers = list.layers();
    const size_t first = layers.items().size();
    constexpr int kOpen = 1 << 20;  // the whole subtree, wherever it falls unrotated
    ctx_.list_ = &layers;
    ctx_.backFlip_ = fromBehind;
    composing_ = true;
    composeFailed_ = false;
    DrawState inside = s;
    inside.m = upright;
    inside.clip = DrawClip{-kOpen, -kOpen, kOpen, kOpen};
    place(node, inside);
    walkInside(*this, node, inside);
    composing_ = false;
    ctx_.backFlip_ = false;
    ctx_.list_ = &list;

    auto& items = layers.items();
    bool ok = !composeFailed_;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = first; ok && i < items.size(); ++i) {
      const DrawItem& it = items[i];
      DrawTextureKind kind = it.texture.kind;
      ok = it.shape == DrawShape::Quad && !it.perspective && !it.background &&
           (kind == DrawTextureKind::Solid || kind == DrawTextureKind::Sprite || kind == DrawTextureKind::Text);
      DrawVertex* v = layers.vertices().data() + it.firstVertex;
      for (uint32_t k = 0; k < it.vertexCount; ++k) {
        Vec2& p = v[k].position;
        p = p - base;
        // From the origin, the same layers stand at the same places wherever the node is, but for
        // the last bits of the floats: those are cut away.
        if (!unturned) p = {std::round(p.x * 64) / 64, std::round(p.y * 64) / 64};
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    }
    if (ok && items.size() == first) return true;  // nothing of it is seen
    int X0 = int(std::floor(x0)), Y0 = int(std::floor(y0)), X1 = int(std::ceil(x1)), Y1 = int(std::ceil(y1));
    if (!ok || X1 - X0 > ComposedPicture::kMaxSide || Y1 - Y0 > ComposedPicture::kMaxSide || X1 <= X0 || Y1 <= Y0) {
      layers.dropFrom(first);
      return false;
    }
    const DrawClip whole{0, 0, X1 - X0, Y1 - Y0};
    for (size_t i = first; i < items.size(); ++i) {
      items[i].clip = whole;
      DrawVertex* v = layers.vertices().data() + items[i].firstVertex;
      for (uint32_t k = 0; k < items[i].vertexCount; ++k) v[k].position = v[k].position - Vec2{float(X0), float(Y0)};
    }
    // The output pixel of the picture's top-left corner, where the node stands unrotated.
    const Vec2 corner = base + Vec2{float(X0), float(Y0)};
    uint32_t index = list.addComposite({&node, int(std::floor(corner.x)), int(std::floor(corner.y)), X1 - X0, Y1 - Y0,
                                        uint32_t(first), uint32_t(items.size() - first), ComposedPicture::kMaxSide});

    // The picture's rectangle in the node's plane, shown with the node's rotation; its layers
    // already hold every alpha and chose the faces.
    Vec2 lo{(corner.x - o.x) / ax.x, (corner.y + float(Y1 - Y0) - o.y) / ay.y};
    Vec2 size{float(X1 - X0) / ax.x, float(Y1 - Y0) / -ay.y};
    ctx_.node_ = &node;
    ctx_.m_ = m;
    ctx_.alpha_ = s.alpha;
    ctx_.clip_ = s.clip;
    ctx_.hideBackFaces_ = false;
    ctx_.quad(lo, size, DrawTexture::composed(index), DrawColor{});
    return true;
  }

  DrawContext ctx_;
  DrawClip screen_;
  const Camera* camera_ = nullptr;
  bool firstCamera_ = true;
  std::ptrdiff_t worldFrom_ = -1;
  bool composing_ = false;      // inside a composed picture's subtree
  bool composeFailed_ = false;  // it holds something a picture cannot
};

bool shownNode(const SceneNode& node, float& alpha) {
  if (!node.activeSelf()) return false;
  if (auto* group = node.get<FadeGroup>()) alpha *= group->groupAlpha;
  if (alpha <= 0) return false;
  Vec3 s = node.localScale();
  return s.x != 0 && s.y != 0;  // scaled to nothing: the whole subtree is hidden
}

bool masksSubtree(const SceneNode& node) { return node.get<RectMask>() != nullptr; }

void drawScene(const SceneNode* root, const CanvasView& view, TextMeasure* text, DrawList& list) {
  list.clear();
  if (!root) return;
  SceneDrawPass(view, text, list).run(*root);
}
