#pragma once
// A small authored loop animation: the node's scale breathes by `pulse` around its authored scale,
// and it sways by `swayDegrees` about z, once per `period` seconds at speed 1. The app only sets
// the playback speed.
//
// The node moves only when the move would show: once the loop has gone about a pixel on screen
// (Engine::pixelsPerUnit) from what the node shows. In between, the engine is asked to wake at the
// next such step rather than every frame, so a screen whose only motion is this loop draws a few
// frames a second, not sixty. A node without a canvas rectangle, whose size on screen is not
// known, moves every frame.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class Animator : public Component {
 public:
  float speed = 1;
  float period = 2;
  float pulse = 0.04f;
  float swayDegrees = 0;

  void awake() override;
  void update() override;
  static void describe(ComponentTypeBuilder<Animator>& t) {
    t.field("speed", &Animator::speed)
        .field("period", &Animator::period)
        .field("pulse", &Animator::pulse)
        .field("swayDegrees", &Animator::swayDegrees);
  }

 private:
  /// How far the loop's sine goes between two steps that show; 0 when every frame must move.
  float sineStep() const;
  /// Seconds until the sine, going on at `rate` cycles a second, is `step` away from what shows.
  double untilNextStep(double rate, float step) const;
  void show(float sine);

  Vec3 baseScale_{1, 1, 1};
  double phase_ = 0;  // in cycles
  float shown_ = 0;   // the sine value the node shows
};
