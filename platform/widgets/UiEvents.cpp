#include "platform/widgets/UiEvents.h"

#include <cmath>

#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/draw/FadeGroup.h"
#include "platform/draw/SceneDraw.h"
#include "platform/draw/ScreenSpace.h"

// The quad of `node`'s rectangle through `projection` (its layer's).
static bool projectQuad(const SceneNode& node, const ScreenProjection& projection, Vec2 out[4]) {
  auto* rect = node.get<CanvasRect>();
  if (!rect) return false;
  Vec2 lo = rect->localMin(), size = rect->size();
  Vec2 local[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  for (int i = 0; i < 4; ++i)
    if (!projection.toScreen(node.localToWorld({local[i].x, local[i].y, 0}), out[i])) return false;
  return true;
}

bool worldQuad(const SceneNode& node, Vec2 out[4]) {
  ScreenProjection p;
  return layerProjection(node, p) && projectQuad(node, p, out);
}

bool screenPoint(const SceneNode& node, Vec2& out) {
  ScreenProjection p;
  return layerProjection(node, p) && p.toScreen(node.position(), out);
}

static bool insideQuad(const Vec2 q[4], Vec2 p) {
  // A quad squashed to a line or a point (scale 0, seen edge-on) has no inside.
  float area = (q[2].x - q[0].x) * (q[3].y - q[1].y) - (q[2].y - q[0].y) * (q[3].x - q[1].x);
  if (std::abs(area) < 1e-6f) return false;
  // Inside a convex quad when p is on the same side of all four edges (either winding).
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = q[i], b = q[(i + 1) % 4];
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = c > 0 ? 1 : c < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

namespace {

// Hit testing as a pass of the scene walk: the last target hit in drawing order is the topmost.
struct HitState {
  float alpha = 1;
};

// Whether the components of `node` make it a pointer target at `alpha`: the first that decides
// (a picture) says, else any that answers on the node's rectangle (a button without a picture).
bool isTarget(const SceneNode& node, float alpha) {
  PointerArea area = PointerArea::Unsaid;
  for (auto& c : node.components()) {
    PointerArea a = c->pointerArea(alpha);
    if (a == PointerArea::Drawn || a == PointerArea::PassesThrough) return a == PointerArea::Drawn;
    if (a == PointerArea::Rect) area = a;
  }
  return area == PointerArea::Rect;
}

class HitPass {
 public:
  explicit HitPass(Vec2 point) : point_(point) {}

  bool layer(const SceneLayer& layer, HitState&) {
    Vec2 lo = layer.viewMin, hi = layer.viewMin + layer.viewSize;
    bool outside = point_.x < lo.x || point_.y < lo.y || point_.x > hi.x || point_.y > hi.y;
    if (layer.camera && outside) return false;  // a camera shows nothing outside its viewport
    projection_ = layer.projection;
    return true;
  }
  bool enter(const SceneNode& node, HitState&) {
    auto* group = node.get<FadeGroup>();
    return !group || group->interactable;
  }
  bool mask(const SceneNode& node, HitState&) const { return inside(node); }
  void visit(const SceneNode& node, HitState& s) {
    if (isTarget(node, s.alpha) && inside(node)) best_ = &node;
  }

  void setProjection(const ScreenProjection& p) { projection_ = p; }
  const SceneNode* best() const { return best_; }

 private:
  bool inside(const SceneNode& node) const {
    Vec2 q[4];
    return projectQuad(node, projection_, q) && insideQuad(q, point_);
  }
  Vec2 point_;
  ScreenProjection projection_;
  const SceneNode* best_ = nullptr;
};

// True when `upper` is `lower` or one of its ancestors.
bool isAtOrAbove(const SceneNode* upper, const SceneNode* lower) {
  for (const SceneNode* n = lower; n; n = n->parent())
    if (n == upper) return true;
  return false;
}

// The nearest component from `n` up that plays `role`.
Component* nearest(SceneNode* n, PointerRole role) {
  for (; n; n = n->parent())
    for (auto& c : n->components())
      if (c->pointerRole() == role) return c.get();
  return nullptr;
}

}  // namespace

SceneNode* UiEvents::hitTest(SceneNode& root, Vec2 point) const {
  HitPass pass(point);
  if (SceneNode* parent = root.parent()) {
    // A subtree on its own: seen as its layer sees it.
    ScreenProjection projection;
    if (!layerProjection(root, projection)) return nullptr;
    pass.setProjection(projection);
    walkNode(pass, root, HitState{FadeGroup::alphaAt(*parent)});
  } else {
    walkLayers(pass, root, screenSizeOf(root), HitState{});
  }
  // The walk reads the tree; the node found is one of `root`'s own.
  return const_cast<SceneNode*>(pass.best());
}

void UiEvents::press(SceneNode& root, const Touch& t) {
  pointer_ = t.id;
  pressAt_ = t.position;
  dragging_ = false;
  SceneNode* hit = hitTest(root, t.position);
  press_ = nearest(hit, PointerRole::Press);
  drag_ = nearest(hit, PointerRole::Drag);
  if (!press_) return;
  switch (press_->pointerDown({t.position, {}, pressAt_})) {
    case PressAnswer::Declined: press_ = nullptr; break;
    case PressAnswer::Taken: break;
    case PressAnswer::Held: drag_ = nullptr; break;
  }
}

void UiEvents::release(SceneNode& root, const Touch& t) {
  bool letGo = t.phase == TouchPhase::Ended;
  PointerEvent e{t.position, t.delta, pressAt_, !letGo};
  if (press_) press_->pointerUp(e);
  if (drag_ && dragging_) drag_->pointerDragEnd(e);
  if (press_ && letGo && isAtOrAbove(&press_->node(), hitTest(root, t.position))) press_->pointerClick();
  reset();
}

UiEvents& UiEvents::of(Engine& engine) { return engine.engineObject<UiEvents>(); }

UiEvents::UiEvents(Engine& engine) : engine_(&engine) {
  route_ = engine.addInputRoute([this] { dispatch(*engine_); }, [this] { reset(); });
  cleanup_ = engine.addNodeCleanup(
      [this](const Engine::NodeSet& gone) { forget([&](SceneNode& n) { return gone.count(&n) > 0; }); },
      Engine::Lifetime::Engine);
}

UiEvents::~UiEvents() {
  if (!engine_) return;
  engine_->removeInputRoute(route_);
  engine_->removeNodeCleanup(cleanup_);
}

void UiEvents::dispatch(Engine& engine) {
  SceneNode* root = engine.sceneRoot();
  if (!root) return;
  for (const Touch& t : engine.input().touches()) {
    if (t.phase == TouchPhase::Began && pointer_ < 0) {
      press(*root, t);
      continue;
    }
    if (t.id != pointer_) continue;
    PointerEvent e{t.position, t.delta, pressAt_};
    if (press_) press_->pointerMove(e);
    if (drag_ && !dragging_ && drag_->dragStarts(t.position - pressAt_)) {
      dragging_ = true;
      if (press_) {
        // A drag is not a tap: the press ends here, cancelled.
        press_->pointerUp({t.position, t.delta, pressAt_, true});
        press_ = nullptr;
      }
      drag_->pointerDragBegin({t.position, t.position - pressAt_, pressAt_});
    } else if (drag_ && dragging_ && t.phase != TouchPhase::Began) {
      drag_->pointerDrag(e);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) release(*root, t);
  }
}

void UiEvents::forget(const std::function<bool(SceneNode&)>& doomed) {
  auto gone = [&](Component* c) { return c && doomed(c->node()); };
  if (gone(press_)) press_ = nullptr;
  if (gone(drag_)) drag_ = nullptr;
}

void UiEvents::reset() {
  pointer_ = -1;
  press_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
}
