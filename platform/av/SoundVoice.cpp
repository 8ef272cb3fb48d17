#include "platform/av/SoundVoice.h"

#include <algorithm>

#include "platform/av/AlOutput.h"
#include "platform/av/AudioDevice.h"
#include "platform/av/SoundClip.h"

SoundVoice::SoundVoice(AudioDevice& device) : output_(device.output()) {
  if (!output_) return;
  output_->makeCurrent();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    // The device has a fixed number of sources; past it voices only keep time.
    if (!output_->outOfSourcesLogged) {
      output_->outOfSourcesLogged = true;
      avLogLine(device.log(), "no free sound source left, further voices are silent");
    }
    output_.reset();
    return;
  }
  source_ = source;
}

SoundVoice::~SoundVoice() { releaseSource(); }

void SoundVoice::releaseSource() {
  if (!output_) return;
  output_->makeCurrent();
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    source_ = 0;
  }
  if (buffer_) alDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

void SoundVoice::setClip(std::shared_ptr<const SoundClip> clip) {
  stop();
  clip_ = std::move(clip);
  if (!source_) return;
  output_->makeCurrent();
  alSourcei(source_, AL_BUFFER, 0);
  if (buffer_) alDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  if (!clip_ || clip_->frames() == 0) return;
  alGetError();
  alGenBuffers(1, &buffer_);
  ALenum format = clip_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const auto& samples = clip_->samples();
  alBufferData(buffer_, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip_->sampleRate());
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
  if (alGetError() != AL_NO_ERROR) {
    // Too big for the device, say: keep time without sound rather than fail.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
  }
}

float SoundVoice::length() const { return clip_ ? clip_->length() : 0.0f; }

void SoundVoice::play() {
  if (!clip_ || clip_->frames() == 0 || state_ == State::Playing) return;
  if (time_ >= length()) {  // at the very end: it has already played out
    finish();
    return;
  }
  if (buffer_) {
    output_->makeCurrent();
    if (state_ == State::Stopped) alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(time_));
    alSourcePlay(source_);
  }
  state_ = State::Playing;
}

void SoundVoice::pause() {
  if (state_ != State::Playing) return;
  if (buffer_) {
    output_->makeCurrent();
    alSourcePause(source_);
    ALfloat offset = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &offset);
    time_ = std::clamp<double>(offset, 0.0, length());
  }
  state_ = State::Paused;
}

void SoundVoice::stop() {
  if (buffer_) {
    output_->makeCurrent();
    alSourceStop(source_);
    alSourceRewind(source_);
  }
  state_ = State::Stopped;
  time_ = 0.0;
}

void SoundVoice::finish() { stop(); }

void SoundVoice::setTime(float seconds) {
  time_ = std::clamp<double>(seconds, 0.0, length());
  if (!buffer_ || state_ == State::Stopped) return;  // a stopped source takes it at play()
  if (time_ >= length()) {
    if (state_ == State::Playing) finish();
    return;
  }
  output_->makeCurrent();
  alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(time_));
}

void SoundVoice::update(double dt) {
  if (state_ != State::Playing) return;
  if (!buffer_) {
    if (dt > 0.0) time_ += dt;  // NaN and backwards steps leave it
    if (time_ >= length()) finish();
    return;
  }
  output_->makeCurrent();
  ALint sourceState = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
  if (sourceState != AL_PLAYING) {  // played to its end
    finish();
    return;
  }
  ALfloat offset = 0.0f;
  alGetSourcef(source_, AL_SEC_OFFSET, &offset);
  time_ = std::clamp<double>(offset, 0.0, length());
}
