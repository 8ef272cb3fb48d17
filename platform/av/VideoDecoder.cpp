#include "platform/av/VideoDecoder.h"

#include "platform/av/FfmpegModule.h"

// The module writes to the log it is given, so an empty one becomes stderr here.
VideoDecoder::VideoDecoder(AvLog log)
    : log_(log ? std::move(log) : [](const std::string& line) { avLogLine({}, line); }) {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, int threads) {
  return open(path.empty() ? nullptr : openPlainFile(path), path, threads);
}

bool VideoDecoder::open(std::unique_ptr<FileSource> source, const std::string& path, int threads) {
  stream_.reset();
  info_ = {};
  // Taken before the old one is let go, so that opening again does not reload FFmpeg.
  std::shared_ptr<const FfmpegModule> module = ffmpegModule();
  module_.reset();
  if (!module->loaded()) {
    avLogLine(log_, "video decoding unavailable (" + module->error + "): " + path);
    return false;
  }
  if (!source) {
    avLogLine(log_, "video not found: " + path);
    return false;
  }
  stream_.reset(module->openVideoStream(std::move(source), path, threads, log_, info_));
  if (!stream_) {
    info_ = {};
    return false;
  }
  module_ = std::move(module);
  return true;
}

int64_t VideoDecoder::next(uint8_t* pixels, PixelOrder order) { return stream_ ? stream_->next(pixels, order) : -1; }

bool VideoDecoder::seek(int64_t n) { return stream_ && stream_->seek(n); }
