#pragma once
// A picture button that says its name: a press held still on the node for kHoldSeconds plays the
// sound "names/<name>" of the resource store (one debug line names the clip) and pulses the node's
// scale while it speaks, until its clip ends or the button clicks. It only listens: the press and its release reach the node's Button as
// before, so the release clicks on the button and does nothing slid off it, and a tap is unchanged.
// Sits beside the Button; `name` is the spoken name the scene gives ("chant", "unit 3").

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/widgets/PressHold.h"

class SoundVoice;

class SpokenName : public Component {
 public:
  std::string name;

  static constexpr float kHoldSeconds = 0.6f;
  /// Canvas units a held press may wander before it is a drag, not a hold.
  static constexpr float kStillWithin = 24.0f;
  /// Seconds of one pulse and the scale it swells by at its height.
  static constexpr float kPulseSeconds = 0.4f;
  static constexpr float kPulseGrowth = 0.08f;

  SpokenName();
  ~SpokenName() override;

  /// The store path of a spoken name: "names/" followed by the name.
  static std::string clipPath(const std::string& name) { return "names/" + name; }
  /// Speaking now (its clip playing, or its pulse not yet done).
  bool speaking() const { return pulse_ >= 0; }
  /// Its clip is playing.
  bool playing() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<SpokenName>& t) { t.field("name", &SpokenName::name); }

 private:
  void speak();
  void stepPulse(float dt);
  void rest();

  PressHold hold_;
  Vec2 pressAt_;
  bool spoken_ = false;  // this press has spoken (once a press)
  float pulse_ = -1;     // seconds into the pulse, -1 when still
  float pulseEnd_ = -1;  // when the pulse ends, once the clip has stopped
  Vec3 restScale_{1, 1, 1};
  std::unique_ptr<SoundVoice> voice_;
};
