#include "platform/effects/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

static double loopSine(double phase) { return std::sin(phase * 2 * kPi); }

void Animator::awake() { baseScale_ = node().localScale(); }

void Animator::update() {
  if (period <= 0) return;
  double rate = speed / period;
  phase_ = std::fmod(phase_ + engine().deltaTime() * rate, 1.0);
  float step = sineStep();
  float sine = static_cast<float>(loopSine(phase_));
  if (std::abs(sine - shown_) >= step) show(sine);
  if (rate != 0 && step > 0) engine().keepRunning(untilNextStep(rate, step));
}

float Animator::sineStep() const {
  Vec2 size;
  if (!CanvasRect::pixelSize(node(), baseScale_, engine().pixelsPerUnit(), size)) return 0;
  // Pixels moved per unit of the sine: the width grows by `pulse` of itself; a corner turns on
  // the half diagonal.
  float bySize = std::max(size.x, size.y) * std::abs(pulse);
  float byTurn = 0.5f * std::hypot(size.x, size.y) * std::abs(swayDegrees) * kPi / 180;
  float perUnit = std::max(bySize, byTurn);
  if (!(perUnit > 0)) return 0;
  // A loop of less than a pixel still steps between its ends.
  return std::min(1 / perUnit, 0.9f);
}

double Animator::untilNextStep(double rate, float step) const {
  // Along the loop in 1/1024 of a cycle (5 ms of a 5 s loop) until the sine is a step away.
  constexpr int kProbes = 1024;
  double dir = rate > 0 ? 1.0 / kProbes : -1.0 / kProbes;
  for (int i = 1; i <= kProbes; ++i)
    if (std::abs(loopSine(phase_ + i * dir) - shown_) >= step) return i / (kProbes * std::abs(rate)) + Engine::kWakeSlack;
  return 1 / std::abs(rate);  // a step of at most 0.9 is always reached within a cycle
}

void Animator::show(float sine) {
  shown_ = sine;
  node().setLocalScale(baseScale_ * (1 + pulse * sine));
  if (swayDegrees != 0) node().setLocalEulerAngles({0, 0, swayDegrees * sine});
}
