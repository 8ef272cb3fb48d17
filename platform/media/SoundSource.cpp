#include "platform/media/SoundSource.h"

#include "platform/scene/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

// The voice, and with it the sound output, is made when the source first plays or seeks, so
// sources that only hold a clip cost nothing at start-up.
SoundVoice& SoundSource::voice() {
  if (!voice_) {
    voice_ = std::make_unique<SoundVoice>(MediaSystem::of(engine()).device());
    voice_->setClip(std::move(pending_));
  }
  return *voice_;
}

void SoundSource::setClipPath(const std::string& path) { setClip(MediaSystem::of(engine()).clip(path)); }

void SoundSource::setClip(std::shared_ptr<const SoundClip> clip) {
  if (voice_) voice_->setClip(std::move(clip));
  else pending_ = std::move(clip);
}

const SoundClip* SoundSource::currentClip() const { return voice_ ? voice_->clip().get() : pending_.get(); }
bool SoundSource::hasClip() const { return currentClip() != nullptr; }
bool SoundSource::clipReady() const { return hasClip() && currentClip()->ready(); }
float SoundSource::clipLength() const { return hasClip() ? currentClip()->length() : 0.0f; }

void SoundSource::play() { voice().play(); }
void SoundSource::pause() {
  if (voice_) voice_->pause();
}
void SoundSource::stop() {
  if (voice_) voice_->stop();
}
bool SoundSource::isPlaying() const { return voice_ && voice_->isPlaying(); }
float SoundSource::time() const { return voice_ ? voice_->time() : 0.0f; }
void SoundSource::setTime(float seconds) { voice().setTime(seconds); }

void SoundSource::awake() {
  if (playOnAwake) play();
}

void SoundSource::update() {
  if (!voice_) return;
  voice_->update(MediaSystem::of(engine()).playStep(engine().deltaTime()));
  // A playing voice is fed on the frame clock, though the picture may stand still.
  if (isPlaying()) engine().keepRunning();
}

void SoundSource::onDestroy() { voice_.reset(); }  // the sound ends with its node

void SoundSource::describe(ComponentTypeBuilder<SoundSource>& t) {
  t.property("clip", &SoundSource::setClipPath)
      .field("playOnAwake", &SoundSource::playOnAwake)
      .method("play", &SoundSource::play)
      .method("pause", &SoundSource::pause)
      .method("stop", &SoundSource::stop);
}
