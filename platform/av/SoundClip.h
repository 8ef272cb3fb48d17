#pragma once
// A sound as 16-bit PCM, interleaved, mono or stereo.
// Loaded from a file by libsndfile (WAV, Ogg Vorbis, FLAC, ...) or made from decoded
// samples (a video's sound). A file longer than kStreamSeconds is not decoded whole: the clip
// keeps the file open and voices read it piece by piece as they play (an hour of sound decoded
// would be 600 MB and seconds of work at a tap). Immutable once made, so voices may share one
// clip; reading a streamed clip is for the main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/FileSource.h"
#include "platform/av/AvLog.h"

class SoundClip {
 public:
  /// Reads a whole file. Missing, empty, unreadable or cut short: logs one line and returns null.
  /// A file with no samples gives a valid clip of length 0.
  static std::shared_ptr<const SoundClip> load(const std::string& path, const AvLog& log = {});
  /// The same, read from `source` (null: not found); `path` names the clip in log lines. A clip
  /// longer than `maxSeconds` (kMaxSeconds at most) is refused, by its header before decoding.
  static std::shared_ptr<const SoundClip> load(std::unique_ptr<FileSource> source, const std::string& path,
                                               const AvLog& log = {}, double maxSeconds = kMaxSeconds);
  /// Wraps interleaved samples; `channels` must be 1 or 2, `sampleRate` > 0.
  static std::shared_ptr<const SoundClip> fromSamples(std::vector<int16_t> samples, int channels,
                                                      int sampleRate);

  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Sample frames (one sample per channel); for a streamed clip, as its file's header says.
  int64_t frames() const { return stream_ ? streamFrames_ : static_cast<int64_t>(samples_.size()) / channels_; }
  /// Length in seconds; 0 for an empty clip.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }
  /// True when the clip's data is loaded and can play (always, for a clip that exists).
  bool ready() const { return true; }
  /// Every sample, interleaved; empty for a streamed clip (read() gives its samples).
  const std::vector<int16_t>& samples() const { return samples_; }
  /// True when the clip is read from its file as it plays.
  bool streamed() const { return stream_ != nullptr; }
  /// Up to `count` frames from frame `at` into `out` (channels() samples a frame); the number
  /// given, 0 past the end or when the file fails. A streamed clip decodes them from its file.
  int64_t read(int64_t at, int16_t* out, int64_t count) const;

  /// Longest clip accepted, in seconds: bounds what a file can claim.
  static constexpr double kMaxSeconds = 3600.0;
  /// Clips longer than this, in seconds, are streamed from their file.
  static constexpr double kStreamSeconds = 30.0;

 private:
  struct Stream;
  SoundClip(std::vector<int16_t> samples, int channels, int sampleRate);
  SoundClip(std::unique_ptr<Stream> stream, int64_t frames, int channels, int sampleRate);

  std::vector<int16_t> samples_;
  std::unique_ptr<Stream> stream_;  // the open file of a streamed clip
  int64_t streamFrames_ = 0;
  int channels_ = 1;
  int sampleRate_ = 44100;
};
