#pragma once
// A sound held in memory as 16-bit PCM, interleaved, mono or stereo.
// Loaded from a file by libsndfile (WAV, Ogg Vorbis, FLAC, ...) or made from decoded
// samples (a video's sound). Immutable once made, so voices may share one clip.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSource.h"
#include "platform/av/AvLog.h"

class SoundClip {
 public:
  /// Reads a whole file. Missing, empty or unreadable: logs one line and returns null.
  /// A file with no samples gives a valid clip of length 0.
  static std::shared_ptr<const SoundClip> load(const std::string& path, const AvLog& log = {});
  /// The same, read from `source` (null: not found); `path` names the clip in log lines. A clip
  /// longer than `maxSeconds` (kMaxSeconds at most) is refused, by its header before decoding.
  static std::shared_ptr<const SoundClip> load(std::unique_ptr<FileSource> source, const std::string& path,
                                               const AvLog& log = {}, double maxSeconds = kMaxSeconds);
  /// Wraps interleaved samples; `channels` must be 1 or 2, `sampleRate` > 0.
  static std::shared_ptr<const SoundClip> fromSamples(std::vector<int16_t> samples, int channels,
                                                      int sampleRate);

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Sample frames (one sample per channel).
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  /// Length in seconds; 0 for an empty clip.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
  /// True when the clip's data is loaded and can play (always, for a clip that exists).
  bool ready() const { return true; }
  const std::vector<int16_t>& samples() const { return samples_; }

  /// Longest clip accepted, in seconds: bounds the memory a file can take.
  static constexpr double kMaxSeconds = 3600.0;

 private:
  SoundClip(std::vector<int16_t> samples, int channels, int sampleRate)
      : samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

  std::vector<int16_t> samples_;
  int channels_ = 1;
  int sampleRate_ = 44100;
};
