#pragma once
// Plays one SoundClip on an AudioDevice: one OpenAL source, or, without output, a clock
// that advances by the time given to update() as if the clip played. A streamed clip plays
// through a queue of kStreamBuffers buffers of kStreamChunkSeconds each, refilled from the
// clip's file in update(); after a stall that ran the queue dry it goes on where it was.
//
// Call update(dt) once per engine frame on the main thread: it advances the clock (Silent,
// Clock) or reads the source's offset and state (Device), and notices a clip that played to
// its end: the voice then stops by itself and rewinds to 0, like stop().
// Main thread only. The voice keeps its clip alive.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class AudioDevice;
class SoundClip;
struct AlOutput;

class SoundVoice {
 public:
  explicit SoundVoice(AudioDevice& device);
  ~SoundVoice();
  SoundVoice(const SoundVoice&) = delete;
  SoundVoice& operator=(const SoundVoice&) = delete;

  /// Stops, rewinds and takes `clip` (null: no clip).
  void setClip(std::shared_ptr<const SoundClip> clip);
  const std::shared_ptr<const SoundClip>& clip() const { return clip_; }

  /// Plays from the current time; nothing without a clip or with an empty one.
  void play();
  /// Stops playing and keeps the position.
  void pause();
  /// Stops playing and rewinds to 0.
  void stop();
  bool isPlaying() const { return state_ == State::Playing; }

  /// Playback time in seconds, in [0, length()].
  float time() const { return static_cast<float>(time_); }
  /// Moves the playback position; clamped to the clip.
  void setTime(float seconds);
  /// Length of the clip in seconds, 0 without one.
  float length() const;

  void update(double dt);

  /// True when the clip plays through OpenAL; false when the voice only keeps time.
  bool audible() const { return buffer_ != 0 || streaming_; }

  static constexpr int kStreamBuffers = 4;
  static constexpr double kStreamChunkSeconds = 0.25;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Queued {
    unsigned buffer;
    int64_t frames;
  };

  void releaseSource();
  void finish();
  // [Streaming]
  void releaseStreamBuffers();
  /// Empties the queue (the source stops) and fills it again from `frame` on.
  void restartStream(int64_t frame);
  /// Takes back the buffers the source has played, then queues fresh ones while any is free.
  void feedStream();
  /// The time the source is at: the first queued buffer's start plus the offset into it.
  double streamTime() const;

  std::shared_ptr<AlOutput> output_;
  std::shared_ptr<const SoundClip> clip_;
  unsigned source_ = 0;
  unsigned buffer_ = 0;
  State state_ = State::Stopped;
  double time_ = 0.0;
  // A streamed clip: free buffers, buffers queued on the source in play order, the frame the
  // first queued one starts at, the next frame to read, and whether the file is read to its end.
  bool streaming_ = false;
  std::vector<unsigned> free_;
  std::deque<Queued> queued_;
  int64_t queueStart_ = 0;
  int64_t nextFrame_ = 0;
  bool streamEnded_ = false;
  std::vector<int16_t> chunk_;
};
