#include "platform/media/SpokenName.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Button.h"
#include "platform/scene/Engine.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"
#include "platform/media/MediaSystem.h"

SpokenName::SpokenName() = default;
SpokenName::~SpokenName() = default;

// A click often hides the button's screen, and a hidden node's update no longer runs: the pulse
// rests at the click, so the button comes back at its own size.
void SpokenName::awake() {
  if (auto* button = node().get<Button>()) button->addListener([this] { rest(); });
}

void SpokenName::update() {
  Engine& e = engine();
  hold_.update(e, node());
  auto* button = node().get<Button>();
  Vec2 moved = hold_.travel();
  if (!hold_.holding()) spoken_ = false;  // the next press may speak again
  else if (button && !button->interactable) spoken_ = true;  // a button that takes no tap says nothing
  else if (std::hypot(moved.x, moved.y) > kStillWithin) spoken_ = true;  // a drag, not a hold: this press stays quiet
  else if (!spoken_ && hold_.heldFor(kHoldSeconds)) speak();

  float step = MediaSystem::of(e).playStep(e.deltaTime());
  if (voice_) {
    voice_->update(step);
    if (voice_->isPlaying()) e.keepRunning();  // fed on the frame clock, as a SoundSource is
  }
  if (speaking()) stepPulse(e.deltaTime());
}

void SpokenName::speak() {
  spoken_ = true;
  const std::string path = clipPath(name);
  engine().log().write("spoken name : " + path);
  // A missing clip is one log line of the store; the pulse still shows the hold was seen.
  if (auto clip = MediaSystem::of(engine()).clip(path)) {
    if (!voice_) voice_ = std::make_unique<SoundVoice>(MediaSystem::of(engine()).device());
    voice_->setClip(std::move(clip));
    voice_->play();
  }
  if (!speaking()) restScale_ = node().localScale();
  pulse_ = 0;
  pulseEnd_ = -1;
}

// Swells and settles once per kPulseSeconds while the name plays, then rests at the scale it had.
void SpokenName::stepPulse(float dt) {
  pulse_ += dt;
  bool playing = voice_ && voice_->isPlaying();
  // The last pulse runs out before the node rests.
  if (!playing && pulseEnd_ < 0) pulseEnd_ = kPulseSeconds * std::max(1.0f, std::ceil(pulse_ / kPulseSeconds));
  if (pulseEnd_ >= 0 && pulse_ >= pulseEnd_) return rest();
  float grow = 1 + kPulseGrowth * std::abs(std::sin(kPi * pulse_ / kPulseSeconds));
  node().setLocalScale(restScale_ * grow);
}

void SpokenName::rest() {
  if (!speaking()) return;
  pulse_ = pulseEnd_ = -1;
  node().setLocalScale(restScale_);
}

bool SpokenName::playing() const { return voice_ && voice_->isPlaying(); }

void SpokenName::onDestroy() { voice_.reset(); }
