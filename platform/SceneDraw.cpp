/*
 * Walks the scene layer by layer and has each visible node's components write draw items into a
 * list. One DrawContext is shared by the whole walk: run() sets its layer fields, visit() its node
 * fields, and components read both while drawing. Alpha, clip and back-face hiding are passed down
 * by value, so a change made for one subtree does not reach its siblings.
 */
#include "platform/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/BackFaceHidden.h"
#include "platform/CanvasRect.h"
#include "platform/Component.h"
#include "platform/DrawContext.h"
#include "platform/FadeGroup.h"
#include "platform/RectMask.h"
#include "platform/SceneNode.h"
#include "platform/ScreenSpace.h"

// Pixels covered by the screen rectangle `lo`..`lo + size`.
static DrawClip pixelRect(const CanvasView& view, Vec2 lo, Vec2 size) {
  // Each edge is rounded by itself, so rectangles that share an edge meet without a gap or an
  // overlap. Min and max keep the result ordered whichever way the window's y runs.
  Vec2 a = view.toWindow(lo), b = view.toWindow(lo + size);
  return {int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))), int(std::lround(std::max(a.x, b.x))),
          int(std::lround(std::max(a.y, b.y)))};
}

// Holds the state of one pass. worldFrom_ is the list index where the current camera's 3D items
// start, or -1 when no such run is open.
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
    DrawClip screen{int(std::lround(origin.x)), int(std::lround(origin.y)), 0, 0};
    screen.x1 = screen.x0 + int(std::lround(extent.x));
    screen.y1 = screen.y0 + int(std::lround(extent.y));
    if (screen.empty()) return;
    // The root's transform is applied here once; visit() multiplies each layer node's own
    // transform onto it.
    NodeTransform base = NodeTransform{}.times(root);
    const Camera* camera = nullptr;
    bool firstCamera = true;
    for (const SceneLayer& layer : sceneLayers(root, view.canvasSize)) {
      DrawClip clip = screen.intersect(pixelRect(view, layer.viewMin, layer.viewSize));
      // The open run must be sorted before a canvas or another camera adds items, because the sort
      // reaches from its start to the end of the list.
      if (layer.camera != camera || !layer.world) endWorld();
      if (layer.camera != camera) {
        camera = layer.camera;
        if (camera && camera->clear && !clip.empty()) clearViewport(*camera, clip, firstCamera);
        // Turns false at the first layer that has a camera, and only after that camera's clear has
        // used it.
        firstCamera = firstCamera && !camera;
      }
      // Taken after the viewport's clear item was added, so the depth sort leaves the background
      // beneath the 3D items.
      if (layer.world && worldFrom_ < 0) worldFrom_ = std::ptrdiff_t(ctx_.list_->items().size());
      // Skipped only now, so that the camera change and the sorting above still happen for a layer
      // with no visible pixels.
      if (clip.empty()) continue;
      ctx_.projection_ = layer.projection;
      ctx_.world_ = layer.world;
      ctx_.pixelsPerUnit_ = view.scale() * layer.unitScale;
      visit(*layer.node, base, 1.0f, clip, false);
    }
    endWorld();
  }

 private:
  // A camera's 3D items are drawn farther first.
  void endWorld() {
    if (worldFrom_ >= 0) ctx_.list_->sortByDepth(size_t(worldFrom_));
    worldFrom_ = -1;
  }

  void clearViewport(const Camera& camera, const DrawClip& clip, bool first) {
    DrawColor c = toDrawColor(camera.clearColor);
    // The clear is opaque whatever alpha the camera's colour has, which also lets the comparison
    // below ignore that alpha.
    c.a = 255;
    // A later camera must clear even to black, since its viewport may lie over something already
    // drawn.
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
    if (!ctx_.hasRect_) return {};
    Vec2 lo = ctx_.rectMin_, size = ctx_.rectSize_;
    const Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // The clip is the upright box around the four projected corners: a 100 pixel square turned by
    // 45 degrees clips to about 141 by 141. If one corner cannot be projected, the mask counts as
    // unseen and its subtree is left out.
    for (Vec2 l : local) {
      Vec2 p;
      if (!ctx_.toPixels({l.x, l.y, 0}, p)) return {};
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
  }

  void visit(const SceneNode& node, const NodeTransform& parent, float alpha, DrawClip clip, bool hideBack) {
    if (!node.activeSelf()) return;
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
    if (auto* group = node.get<FadeGroup>()) alpha *= group->groupAlpha;
    if (alpha <= 0) return;
    Vec3 s = node.localScale();
    if (s.x == 0 || s.y == 0) return;  // scaled to nothing: the whole subtree is hidden
    NodeTransform m = parent.times(node);
    ctx_.node_ = &node;
    ctx_.m_ = m;
    ctx_.alpha_ = alpha;
    // Cleared for each node, or one without a rectangle would draw with the rectangle of the node
    // before it.
    ctx_.hasRect_ = false;
    if (auto* rect = node.get<CanvasRect>()) {
      ctx_.rectMin_ = rect->localMin();
      ctx_.rectSize_ = rect->size();
      ctx_.hasRect_ = ctx_.rectSize_.x > 0 && ctx_.rectSize_.y > 0;
    }
    // Must follow the transform and rectangle assignments above, which maskClip() reads from the
    // context.
    if (node.get<RectMask>()) {
      clip = clip.intersect(maskClip());
      if (clip.empty()) return;
    }
    // The nearest marker decides, so one with hide off shows back faces again inside a subtree
    // that hides them.
    if (auto* marker = node.get<BackFaceHidden>()) hideBack = marker->hide;
    ctx_.clip_ = clip;
    ctx_.hideBackFaces_ = hideBack;
    // All components draw before the first child is visited, because the children overwrite the
    // shared context.
    for (auto& c : node.components()) c->draw(ctx_);
    for (auto& child : node.children()) visit(*child, m, alpha, clip, hideBack);
  }

  DrawContext ctx_;
  std::ptrdiff_t worldFrom_ = -1;
};

void drawScene(const SceneNode* root, const CanvasView& view, TextMeasure* text, DrawList& list) {
  // Cleared before the null check, so a missing scene gives an empty list and not the previous
  // frame's items.
  list.clear();
  if (!root) return;
  SceneDrawPass(view, text, list).run(*root);
}
