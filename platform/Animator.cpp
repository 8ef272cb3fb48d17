/*
 * Turns frame time into a phase that wraps at 1 and drives scale and sway from one sine, keeping
 * them in step.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneNode.h"

void Animator::awake() { baseScale_ = node().localScale(); }

void Animator::update() {
  if (period <= 0) return;
  phase_ = std::fmod(phase_ + engine().deltaTime() * speed / period, 1.0f);
  float s = std::sin(phase_ * 2 * kPi);
  node().setLocalScale(baseScale_ * (1 + pulse * s));
  if (swayDegrees != 0) node().setLocalEulerAngles({0, 0, swayDegrees * s});
}
