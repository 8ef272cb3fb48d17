#pragma once
// A small authored loop animation: the node's scale breathes by `pulse` around its authored scale,
// and it sways by `swayDegrees` about z, once per `period` seconds at speed 1. The app only sets
// the playback speed.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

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
  Vec3 baseScale_{1, 1, 1};
  float phase_ = 0;
};
