#include "platform/av/SoundVoice.h"

#include <algorithm>
#include <cmath>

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
  releaseStreamBuffers();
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
  releaseStreamBuffers();
  if (!clip_ || clip_->frames() == 0) return;
  alGetError();
  if (clip_->streamed()) {
    ALuint buffers[kStreamBuffers] = {};
    alGenBuffers(kStreamBuffers, buffers);
    if (alGetError() != AL_NO_ERROR) return;  // keeps time without sound
    free_.assign(buffers, buffers + kStreamBuffers);
    streaming_ = true;
    return;
  }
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
  } else if (streaming_) {
    output_->makeCurrent();
    if (state_ == State::Stopped) restartStream(std::llround(time_ * clip_->sampleRate()));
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
  } else if (streaming_) {
    output_->makeCurrent();
    alSourcePause(source_);
    time_ = streamTime();
  }
  state_ = State::Paused;
}

void SoundVoice::stop() {
  if (buffer_) {
    output_->makeCurrent();
    alSourceStop(source_);
    alSourceRewind(source_);
  } else if (streaming_) {
    output_->makeCurrent();
    restartStream(-1);
  }
  state_ = State::Stopped;
  time_ = 0.0;
}

void SoundVoice::finish() { stop(); }

void SoundVoice::setTime(float seconds) {
  time_ = std::clamp<double>(seconds, 0.0, length());
  if ((!buffer_ && !streaming_) || state_ == State::Stopped) return;  // a stopped source takes it at play()
  if (time_ >= length()) {
    if (state_ == State::Playing) finish();
    return;
  }
  output_->makeCurrent();
  if (streaming_) {
    restartStream(std::llround(time_ * clip_->sampleRate()));
    if (state_ == State::Playing) alSourcePlay(source_);
    return;
  }
  alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(time_));
}

void SoundVoice::update(double dt) {
  if (state_ != State::Playing) return;
  if (streaming_) {
    output_->makeCurrent();
    feedStream();
    ALint sourceState = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
    if (sourceState != AL_PLAYING) {
      // A stopped source has played its whole queue (it may have stopped just after the feed
      // above): take those buffers back before deciding, or playing again would repeat them.
      feedStream();
      if (queued_.empty()) {  // the file is played to its end
        finish();
        return;
      }
      alSourcePlay(source_);  // the queue ran dry during a stall: go on from where it stopped
    }
    time_ = streamTime();
    return;
  }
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

// [SECTION] Streaming

void SoundVoice::releaseStreamBuffers() {
  if (!streaming_) return;
  if (source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
  }
  for (const Queued& q : queued_) free_.push_back(q.buffer);
  queued_.clear();
  alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
  free_.clear();
  streaming_ = false;
}

void SoundVoice::restartStream(int64_t frame) {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
  for (const Queued& q : queued_) free_.push_back(q.buffer);
  queued_.clear();
  streamEnded_ = false;
  queueStart_ = nextFrame_ = std::max<int64_t>(frame, 0);
  if (frame >= 0) feedStream();
}

void SoundVoice::feedStream() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint done = 0;
    alSourceUnqueueBuffers(source_, 1, &done);
    queueStart_ += queued_.front().frames;
    queued_.pop_front();
    free_.push_back(done);
  }
  const int channels = clip_->channels();
  const auto chunkFrames = static_cast<int64_t>(kStreamChunkSeconds * clip_->sampleRate()) + 1;
  chunk_.resize(static_cast<size_t>(chunkFrames * channels));
  while (!free_.empty() && !streamEnded_) {
    int64_t got = clip_->read(nextFrame_, chunk_.data(), chunkFrames);
    if (got <= 0) {
      streamEnded_ = true;
      break;
    }
    ALuint buffer = free_.back();
    free_.pop_back();
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk_.data(),
                 static_cast<ALsizei>(got * channels * sizeof(int16_t)), clip_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, got});
    nextFrame_ += got;
  }
}

double SoundVoice::streamTime() const {
  ALint offset = 0, state = AL_PLAYING;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // A source that ran dry since it was last fed (a stall) has stopped, and a stopped source's
  // offset is 0: it has played all it was given, and the time is not sent back to the queue's start.
  const int64_t frame = state == AL_STOPPED ? nextFrame_ : queueStart_ + offset;
  return std::clamp<double>(static_cast<double>(frame) / clip_->sampleRate(), 0.0, length());
}
