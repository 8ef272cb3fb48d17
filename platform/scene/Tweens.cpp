/*
 * Runs timed changes of node transforms and alpha. Each maker fills a Tween and hands it to
 * push(), which returns a handle for setting ease, delay and completion. update() then advances
 * the list once per call, reads the start value when the delay has passed, and writes the eased
 * value until the end value is set. Ended and killed tweens are only marked dead, and update()
 * removes them after its loop, so indices hold while completions run.
 */
#include "platform/scene/Tweens.h"

#include <algorithm>

#include "platform/scene/SceneNode.h"

// The handle finds its tween by index, so growth of the list does not harm it. The removal in
// update() shifts indices, so set options right after making the tween.
TweenHandle& TweenHandle::ease(Ease ease) {
  owner_->tweens_[index_].ease = ease;
  return *this;
}
TweenHandle& TweenHandle::delay(float seconds) {
  owner_->tweens_[index_].delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> done) {
  owner_->tweens_[index_].done = std::move(done);
  return *this;
}

TweenHandle Tweens::push(Tween tween) {
  tween.ease = defaultEase;
  // A negative duration becomes 0, which finishes on the first update after any delay.
  tween.duration = std::max(0.0f, tween.duration);
  // Made inside an update (a completion): this frame's update has passed it, so its first
  // update, next frame, already counts that frame's time.
  tween.fresh = !updating_;
  tweens_.push_back(std::move(tween));
  return TweenHandle(this, tweens_.size() - 1);
}

TweenHandle Tweens::moveLocal(SceneNode& node, Vec3 to, float duration) {
  Tween t{Property::Position, &node};
  t.toV = to;
  t.duration = duration;
  return push(std::move(t));
}

TweenHandle Tweens::moveLocalAxis(SceneNode& node, Axis axis, float to, float duration) {
  Tween t{Property::PositionAxis, &node};
  t.axis = axis;
  t.toA = to;
  t.duration = duration;
  return push(std::move(t));
}

TweenHandle Tweens::scale(SceneNode& node, Vec3 to, float duration) {
  Tween t{Property::Scale, &node};
  t.toV = to;
  t.duration = duration;
  return push(std::move(t));
}

TweenHandle Tweens::rotateLocal(SceneNode& node, Vec3 to, float duration) {
  Tween t{Property::Rotation, &node};
  t.toQ = quatFromEuler(to);
  t.duration = duration;
  return push(std::move(t));
}

TweenHandle Tweens::fade(AlphaTarget& target, float to, float duration) {
  // The target's node is stored as well, so kill() and killIf() reach fades by node too.
  Tween t{Property::Alpha, &target.alphaNode()};
  t.alpha = &target;
  t.toA = to;
  t.duration = duration;
  return push(std::move(t));
}

static float axisOf(Vec3 v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }

// Runs after the delay, not at creation, so a delayed tween starts from wherever the node is by
// then.
void Tweens::begin(Tween& t) {
  t.started = true;
  switch (t.property) {
    case Property::Position: t.fromV = t.node->localPosition(); break;
    case Property::PositionAxis: t.fromA = axisOf(t.node->localPosition(), t.axis); break;
    case Property::Scale: t.fromV = t.node->localScale(); break;
    case Property::Rotation: t.fromQ = t.node->localRotation(); break;
    case Property::Alpha: t.fromA = t.alpha->alpha(); break;
  }
}

void Tweens::apply(Tween& t, float k, bool end) {
  // At the end the end value itself is set, not interpolate(from, to, 1), which can miss it by a rounding.
  switch (t.property) {
    case Property::Position: t.node->setLocalPosition(end ? t.toV : interpolate(t.fromV, t.toV, k)); break;
    case Property::PositionAxis: {
      // The position is read afresh each time, so the other two axes keep what other code or
      // tweens gave them.
      Vec3 p = t.node->localPosition();
      float v = end ? t.toA : interpolate(t.fromA, t.toA, k);
      (t.axis == Axis::X ? p.x : t.axis == Axis::Y ? p.y : p.z) = v;
      t.node->setLocalPosition(p);
      break;
    }
    case Property::Scale: t.node->setLocalScale(end ? t.toV : interpolate(t.fromV, t.toV, k)); break;
    case Property::Rotation: t.node->setLocalRotation(end ? t.toQ : slerpShortest(t.fromQ, t.toQ, k)); break;
    case Property::Alpha: t.alpha->setAlpha(end ? t.toA : interpolate(t.fromA, t.toA, k)); break;
  }
}

void Tweens::update(float dt) {
  updating_ = true;
  // Index loop: completions may make new tweens, which are appended and wait for the next update.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    // A fresh tween spends its first update at elapsed 0. With duration 0.5 and steps of 0.1, the
    // ease input is 0, then 0.2.
    if (t.fresh) t.fresh = false;
    else t.elapsed += dt;
    if (t.elapsed < t.delay) continue;
    if (!t.started) begin(t);
    // With delay 1, duration 2 and elapsed 1.5, run is 0.5 and the ease input 0.25. A zero
    // duration always counts as finished, so it is never divided by.
    float run = t.elapsed - t.delay;
    bool finished = run >= t.duration;
    // Eases like OutBack overshoot past 1 on the way; only a finished tween takes the end value.
    apply(t, finished ? 1.0f : applyEase(t.ease, run / t.duration), finished);
    if (finished) {
      // Marked before the completion runs, so count() inside it no longer includes this tween.
      t.dead = true;
      if (t.done) {
        // Moved to a local because a push may reallocate the list while the function is still
        // running.
        auto done = std::move(t.done);
        done();  // may push tweens: `t` must not be used after this
      }
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
  updating_ = false;
}

// Matches this node only, not its children, and the completion of a killed tween does not run.
void Tweens::kill(SceneNode& node) {
  for (auto& t : tweens_)
    if (t.node == &node) t.dead = true;
}

void Tweens::killIf(const std::function<bool(SceneNode&)>& doomed) {
  // Dead tweens are skipped before `doomed` sees their node, as an entry can stay listed until the
  // next update.
  for (auto& t : tweens_)
    if (!t.dead && doomed(*t.node)) t.dead = true;
}

void Tweens::clear() { tweens_.clear(); }

size_t Tweens::count() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; });
}

size_t Tweens::countFor(const SceneNode& node) const {
  return std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.dead && t.node == &node; });
}
