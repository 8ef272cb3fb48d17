#pragma once
// The tween facility: animates one property of a node or element from its value when the tween
// starts to an end value over a duration, with an ease, a delay and a completion call.
// The contract that the app relies on:
//  - nothing happens inside the call that makes a tween; it starts at the facility's next update,
//    after the current call has returned, and takes its start value then (after its delay);
//  - tweens are updated in the order they were made, so a longer tween made right after a
//    zero-duration tween of the same property runs from the zero-duration tween's end value;
//  - a zero-duration tween lands at its first update (after its delay);
//  - kill(node) drops the node's tweens without running their completions.
// Time: a tween made during a frame is first updated in that frame with no elapsed time; each
// later update adds its frame's delta.

#include <functional>
#include <vector>

#include "platform/base/Ease.h"
#include "platform/base/Math.h"

class SceneNode;

/// Something with an alpha that can be faded: images, texts, fade groups.
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
  /// The node the target belongs to (tweens die with it).
  virtual SceneNode& alphaNode() = 0;
};

enum class Axis { X, Y, Z };

class Tweens;

/// Returned by the makers to set options; valid until the facility's next update.
class TweenHandle {
 public:
  TweenHandle(Tweens* owner, size_t index) : owner_(owner), index_(index) {}
  TweenHandle& ease(Ease ease);
  TweenHandle& delay(float seconds);
  TweenHandle& onComplete(std::function<void()> done);

 private:
  Tweens* owner_;
  size_t index_;
};

class Tweens {
 public:
  TweenHandle moveLocal(SceneNode& node, Vec3 to, float duration);
  TweenHandle moveLocalAxis(SceneNode& node, Axis axis, float to, float duration);
  TweenHandle moveLocalY(SceneNode& node, float to, float duration) { return moveLocalAxis(node, Axis::Y, to, duration); }
  TweenHandle scale(SceneNode& node, Vec3 to, float duration);
  TweenHandle scale(SceneNode& node, float uniform, float duration) { return scale(node, {uniform, uniform, uniform}, duration); }
  /// Local rotation to Euler angles `to` (degrees), by the shorter direction of turn.
  TweenHandle rotateLocal(SceneNode& node, Vec3 to, float duration);
  TweenHandle fade(AlphaTarget& target, float to, float duration);

  /// Drops every tween of `node` (its transform and its elements' alphas), running no completion.
  void kill(SceneNode& node);
  /// Drops the tweens of every node for which `doomed` is true (used when nodes are destroyed).
  void killIf(const std::function<bool(SceneNode&)>& doomed);
  void clear();
  void update(float dt);
  size_t count() const;
  /// Number of tweens of `node` still running.
  size_t countFor(const SceneNode& node) const;

  Ease defaultEase = Ease::OutQuad;

 private:
  friend class TweenHandle;
  enum class Property { Position, PositionAxis, Scale, Rotation, Alpha };
  struct Tween {
    Tween(Property p, SceneNode* n) : property(p), node(n) {}
    Property property;
    SceneNode* node;
    AlphaTarget* alpha = nullptr;
    Axis axis = Axis::X;
    Vec3 fromV{}, toV{};
    Quat fromQ{}, toQ{};
    float fromA = 0, toA = 0;
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool fresh = true, started = false, dead = false;
    std::function<void()> done;
  };
  TweenHandle push(Tween tween);
  void begin(Tween& t);
  void apply(Tween& t, float k, bool end);

  // Killed tweens are only marked; the update compacts, so handles stay valid within a call.
  std::vector<Tween> tweens_;
  bool updating_ = false;
};
