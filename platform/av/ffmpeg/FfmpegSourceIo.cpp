/*
 * Lets FFmpeg read a container through a FileSource. open() wraps the source in an AVIOContext
 * whose callbacks read and seek it, attaches that to a new format context and has FFmpeg probe it.
 * The IO context stays with SourceInput, so the format context must be closed first.
 */
#include "platform/av/ffmpeg/FfmpegSourceIo.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

constexpr int kBufferBytes = 64 * 1024;

int readPacket(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<FileSource*>(opaque);
  int64_t n = source->read(buffer, size);
  if (n < 0) return AVERROR(EIO);
  // FFmpeg expects an explicit end-of-file code from a read callback, not a count of 0.
  if (n == 0) return AVERROR_EOF;
  return static_cast<int>(n);
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<FileSource*>(opaque);
  // A size query, not a move: the read position stays where it is.
  if (whence & AVSEEK_SIZE) return source->size();
  whence &= ~AVSEEK_FORCE;
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->tell() : whence == SEEK_END ? source->size() : -1;
  // `base` is never negative past this test, so only a positive offset could overflow the sum.
  if (base < 0 || (offset > 0 && base > INT64_MAX - offset)) return AVERROR(EINVAL);
  int64_t target = base + offset;
  if (!source->seek(target)) return AVERROR(EINVAL);
  return target;
}

// A container that names other files (a playlist, a concat list) may not open them: everything
// FFmpeg reads comes through the one source.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

SourceInput::~SourceInput() {
  if (io_) {
    av_freep(&io_->buffer);  // FFmpeg may have replaced the buffer it was given
    avio_context_free(&io_);
  }
}

int SourceInput::open(AVFormatContext** format, const std::string& name) {
  // FfmpegVideoStream::open() reports this code as "video not found".
  if (!source_) return AVERROR(ENOENT);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  if (!buffer) return AVERROR(ENOMEM);
  io_ = avio_alloc_context(buffer, kBufferBytes, 0, source_.get(), readPacket, nullptr, seekTo);
  if (!io_) {
    av_free(buffer);
    return AVERROR(ENOMEM);
  }
  *format = avformat_alloc_context();
  if (!*format) return AVERROR(ENOMEM);
  (*format)->pb = io_;
  (*format)->flags |= AVFMT_FLAG_CUSTOM_IO;
  (*format)->io_open = refuseNestedOpen;
  // On failure FFmpeg frees the format context and nulls `*format`, but leaves the custom IO
  // context to the destructor.
  return avformat_open_input(format, name.c_str(), nullptr, nullptr);
}
