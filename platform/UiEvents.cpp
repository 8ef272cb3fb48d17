#include "platform/UiEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/CanvasRect.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/RectMask.h"
#include "platform/ScreenSpace.h"
#include "platform/ScrollView.h"
#include "platform/UiImage.h"
#include "platform/UiSlider.h"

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

// Visits `node` and its subtree in drawing order; the last hit wins.
static void collectHit(SceneNode& node, const ScreenProjection& projection, Vec2 p, float groupAlpha, SceneNode*& best) {
  if (!node.activeSelf()) return;
  if (auto* g = node.get<FadeGroup>()) {
    if (!g->interactable) return;
    groupAlpha *= g->groupAlpha;
  }
  if (groupAlpha <= 0) return;
  Vec2 q[4];
  if (node.get<RectMask>() && !(projectQuad(node, projection, q) && insideQuad(q, p))) return;  // masked off
  auto* img = node.get<UiImage>();
  // Without an image, a button or a scroll view is hit on its rectangle (a list drags in the gaps
  // between its rows too).
  bool target = img ? img->raycastTarget && img->color.a * groupAlpha > 0 : node.get<Button>() || node.get<ScrollView>();
  if (target && projectQuad(node, projection, q) && insideQuad(q, p)) best = &node;
  for (auto& c : node.children()) collectHit(*c, projection, p, groupAlpha, best);
}

SceneNode* UiEvents::hitTest(SceneNode& root, Vec2 point) const {
  SceneNode* best = nullptr;
  float above = root.parent() ? FadeGroup::alphaAt(*root.parent()) : 1.0f;
  if (root.parent()) {
    // A subtree on its own: seen as its layer sees it.
    ScreenProjection projection;
    if (layerProjection(root, projection)) collectHit(root, projection, point, above, best);
    return best;
  }
  if (!root.activeSelf()) return nullptr;
  if (auto* g = root.get<FadeGroup>()) {
    if (!g->interactable || g->groupAlpha <= 0) return nullptr;
    above *= g->groupAlpha;
  }
  for (const SceneLayer& layer : sceneLayers(root, screenSizeOf(root))) {
    Vec2 lo = layer.viewMin, hi = layer.viewMin + layer.viewSize;
    bool outside = point.x < lo.x || point.y < lo.y || point.x > hi.x || point.y > hi.y;
    if (layer.camera && outside) continue;  // a camera shows nothing outside its viewport
    collectHit(*layer.node, layer.projection, point, above, best);
  }
  return best;
}

// True when `upper` is a proper ancestor of `lower`.
static bool isAbove(const SceneNode* upper, const SceneNode* lower) {
  for (const SceneNode* n = lower->parent(); n; n = n->parent())
    if (n == upper) return true;
  return false;
}

// The slider's value at the pointer's x, measured along its drawn rectangle.
static void followPointer(UiSlider& slider, float x) {
  Vec2 q[4];
  if (worldQuad(slider.node(), q) && q[1].x > q[0].x) slider.setValue((x - q[0].x) / (q[1].x - q[0].x));
}

template <class T>
static T* findUp(SceneNode* n) {
  for (; n; n = n->parent())
    if (auto* t = n->get<T>()) return t;
  return nullptr;
}

void UiEvents::dispatch(Engine& engine) {
  SceneNode* root = engine.sceneRoot();
  if (!root) return;
  for (const Touch& t : engine.input().touches()) {
    if (t.phase == TouchPhase::Began && pointer_ < 0) {
      pointer_ = t.id;
      pressAt_ = t.position;
      dragging_ = false;
      SceneNode* hit = hitTest(*root, t.position);
      button_ = findUp<Button>(hit);
      slider_ = findUp<UiSlider>(hit);
      scroll_ = findUp<ScrollView>(hit);
      // The nearer of a button and a slider above the hit image takes the press.
      if (button_ && slider_) {
        if (isAbove(&slider_->node(), &button_->node())) slider_ = nullptr;
        else button_ = nullptr;
      }
      if (slider_ && slider_->interactable) {
        scroll_ = nullptr;
        invokeAll(slider_->onPointerDown);
        followPointer(*slider_, t.position.x);  // the value follows the pointer from the press on
      } else {
        slider_ = nullptr;
      }
      continue;
    }
    if (t.id != pointer_) continue;
    if (slider_) followPointer(*slider_, t.position.x);
    if (scroll_ && !dragging_ && std::abs(scroll_->along(t.position - pressAt_)) > kDragThreshold) {
      dragging_ = true;
      button_ = nullptr;  // a drag is not a tap
      scroll_->beginDrag();
      scroll_->dragBy(t.position - pressAt_);
    } else if (scroll_ && dragging_ && t.phase != TouchPhase::Began) {
      scroll_->dragBy(t.delta);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
      bool released = t.phase == TouchPhase::Ended;
      if (slider_) invokeAll(slider_->onPointerUp);
      if (scroll_ && dragging_) scroll_->endDrag();
      if (button_ && released && button_->interactable) {
        SceneNode* hit = hitTest(*root, t.position);
        for (SceneNode* n = hit; n; n = n->parent())
          if (n == &button_->node()) {
            button_->click();
            break;
          }
      }
      reset();
    }
  }
}

void UiEvents::forget(const std::function<bool(SceneNode&)>& doomed) {
  auto gone = [&](Component* c) { return c && doomed(c->node()); };
  if (gone(button_)) button_ = nullptr;
  if (gone(slider_)) slider_ = nullptr;
  if (gone(scroll_)) scroll_ = nullptr;
}

void UiEvents::reset() {
  pointer_ = -1;
  button_ = nullptr;
  slider_ = nullptr;
  scroll_ = nullptr;
  dragging_ = false;
}
