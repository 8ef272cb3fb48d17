#include "SoundSource.h"

#include "Engine.h"
#include "MediaSystem.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

SoundVoice& SoundSource::voice() {
  if (!voice_) voice_ = std::make_unique<SoundVoice>(MediaSystem::current().device());
  return *voice_;
}

void SoundSource::setClipPath(const std::string& path) { setClip(MediaSystem::current().clip(path)); }

void SoundSource::setClip(std::shared_ptr<const SoundClip> clip) { voice().setClip(std::move(clip)); }

bool SoundSource::hasClip() const { return voice_ && voice_->clip(); }
bool SoundSource::clipReady() const { return hasClip() && voice_->clip()->ready(); }
float SoundSource::clipLength() const { return voice_ ? voice_->length() : 0.0f; }

void SoundSource::play() { voice().play(); }
void SoundSource::pause() { voice().pause(); }
void SoundSource::stop() { voice().stop(); }
bool SoundSource::isPlaying() const { return voice_ && voice_->isPlaying(); }
float SoundSource::time() const { return voice_ ? voice_->time() : 0.0f; }
void SoundSource::setTime(float seconds) { voice().setTime(seconds); }

void SoundSource::awake() {
  if (playOnAwake) play();
}

void SoundSource::update() {
  if (voice_) voice_->update(engine().deltaTime());
}

void SoundSource::onDestroy() { voice_.reset(); }  // the sound ends with its node

void SoundSource::describe(ComponentTypeBuilder<SoundSource>& t) {
  t.property("clip", &SoundSource::setClipPath)
      .field("playOnAwake", &SoundSource::playOnAwake)
      .method("play", &SoundSource::play)
      .method("pause", &SoundSource::pause)
      .method("stop", &SoundSource::stop);
}
