#pragma once
// Reads the pictures of one video file in display order as RGBA8 (or BGRA8), with frame-accurate
// seeking. Single-threaded and blocking: VideoPlayback runs it on its worker thread,
// benchmarks run it directly. The decoding itself is done by the FFmpeg module, held from
// open() until the decoder is destroyed or opens again (FfmpegModule.h); without it every
// open() fails with one line.
//
// Frame n is the picture shown from n / frameRate seconds after the stream's start.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/FileSource.h"
#include "platform/base/PixelOrder.h"
#include "platform/av/AvLog.h"

struct VideoInfo {
  int width = 0;
  int height = 0;
  double frameRate = 0.0;  ///< frames per second, from the stream's average (else base) rate
  int64_t frameCount = 0;  ///< the stream's frame count, else duration x frame rate, rounded
  bool hasSound = false;   ///< the file also holds a sound stream
};

class VideoStream;  // the opened file, in the FFmpeg module
struct FfmpegModule;

class VideoDecoder {
 public:
  explicit VideoDecoder(AvLog log = {});
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens `path` (closing what was open) and reads its picture format. On failure writes
  /// one log line and returns false. `threads` is the decoder's thread count (0: FFmpeg picks).
  bool open(const std::string& path, int threads = 1);
  /// The same for the video read from `source` (null: not found); `name` is shown in log lines.
  bool open(std::unique_ptr<FileSource> source, const std::string& name, int threads = 1);
  const VideoInfo& info() const { return info_; }

  /// Decodes the next picture into `pixels` (width x height x 4 bytes in `order`, rows top to
  /// bottom; null skips the colour conversion). Returns its frame index, or -1 at the end.
  int64_t next(uint8_t* pixels, PixelOrder order = PixelOrder::Rgba);
  /// Makes frame `n` (or the first one after it) the next picture: seeks to the keyframe
  /// before it and decodes forward. False when no picture is left from `n` on.
  bool seek(int64_t n);

  /// Pictures wider or taller than this are refused, which bounds the memory they take.
  static constexpr int kMaxSide = 4096;

 private:
  AvLog log_;
  std::shared_ptr<const FfmpegModule> module_;  // declared first: outlives the stream's code
  std::unique_ptr<VideoStream> stream_;  // null until open() succeeds
  VideoInfo info_;
};
