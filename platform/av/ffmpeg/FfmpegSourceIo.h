#pragma once
// Inside the FFmpeg module only: FFmpeg reads a file through a FileSource (a custom AVIOContext),
// never by opening a path of its own, so it reads exactly what the confined lookup opened.

#include <memory>
#include <string>

#include "platform/io/FileSource.h"

struct AVFormatContext;
struct AVIOContext;

/// The source and the IO context over it. Destroy it after the format context it serves.
class SourceInput {
 public:
  explicit SourceInput(std::unique_ptr<FileSource> source) : source_(std::move(source)) {}
  ~SourceInput();
  SourceInput(const SourceInput&) = delete;
  SourceInput& operator=(const SourceInput&) = delete;

  /// avformat_open_input over the source; `name` is only shown and a hint for the format.
  /// FFmpeg's result code (negative on failure, *format null then).
  int open(AVFormatContext** format, const std::string& name);

 private:
  std::unique_ptr<FileSource> source_;
  AVIOContext* io_ = nullptr;
};
