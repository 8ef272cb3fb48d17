// The FFmpeg module's pictures: one video file decoded in display order, converted to RGBA8.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <algorithm>
#include <climits>
#include <string>

#include "platform/av/FfmpegModule.h"
#include "platform/av/ffmpeg/FfmpegQuiet.h"
#include "platform/av/ffmpeg/FfmpegSourceIo.h"

namespace {

// [SECTION] State

class FfmpegVideoStream final : public VideoStream {
 public:
  FfmpegVideoStream(std::unique_ptr<FileSource> source, const AvLog& log) : input_(std::move(source)), log_(log) {}
  ~FfmpegVideoStream() override;

  bool open(const std::string& path, int threads, VideoInfo& info);
  int64_t next(uint8_t* pixels, PixelOrder order) override;
  bool seek(int64_t n) override;

 private:
  bool fail(const std::string& why, const std::string& path);
  bool decodeFrame();
  int64_t indexOf(const AVFrame* f) const;
  int64_t indexOfPts(int64_t pts) const;
  void noteEarlyEnd(int readError);
  bool peek();
  void dropPending();
  bool skipTo(int64_t n);
  void convert(uint8_t* pixels, PixelOrder order);
  bool seekBefore(int64_t ts, bool toStart);

  SourceInput input_;  // outlives `format_`, which reads through it
  AvLog log_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  AVRational timeBase_{1, 1};
  AVRational rate_{25, 1};
  int64_t startPts_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool draining_ = false;    // the file is read to its end; the decoder gives out what it holds
  bool ended_ = false;       // nothing more comes until a seek
  bool hasPending_ = false;  // `frame_` holds the picture next() gives out first
  int64_t pendingIndex_ = 0;
  int64_t lastIndex_ = -1;   // index of the last picture given out or skipped
  int64_t lastReadIndex_ = -1;  // index of the last packet of the picture stream read
  int64_t count_ = 0;
  std::string path_;
  bool saidShort_ = false;   // the file ending early was logged (once, not after every seek)
};

FfmpegVideoStream::~FfmpegVideoStream() {
  sws_freeContext(scaler_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

bool validRate(AVRational r) { return r.num > 0 && r.den > 0; }

// [SECTION] Opening

bool FfmpegVideoStream::fail(const std::string& why, const std::string& path) {
  log_(why + ": " + path);
  return false;
}

bool FfmpegVideoStream::open(const std::string& path, int threads, VideoInfo& info) {
  int r = input_.open(&format_, path);
  if (r == AVERROR(ENOENT)) return fail("video not found", path);
  if (r < 0) return fail("video unreadable (" + errorText(r) + ")", path);
  r = avformat_find_stream_info(format_, nullptr);
  if (r < 0) return fail("video unreadable (" + errorText(r) + ")", path);

  const AVCodec* decoder = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream_ < 0) return fail("video has no picture", path);
  if (!decoder) return fail("video picture format not supported", path);
  AVStream* st = format_->streams[stream_];
  const AVCodecParameters* par = st->codecpar;
  if (par->width <= 0 || par->height <= 0) return fail("video has no picture size", path);
  if (par->width > VideoDecoder::kMaxSide || par->height > VideoDecoder::kMaxSide) {
    return fail("video too large (" + std::to_string(par->width) + "x" +
                std::to_string(par->height) + ")", path);
  }
  rate_ = validRate(st->avg_frame_rate) ? st->avg_frame_rate : st->r_frame_rate;
  if (!validRate(rate_)) return fail("video has no frame rate", path);
  timeBase_ = st->time_base;
  startPts_ = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;

  int64_t count = st->nb_frames;
  if (count <= 0) {
    double seconds = 0.0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
      seconds = st->duration * av_q2d(st->time_base);
    } else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
      seconds = format_->duration / static_cast<double>(AV_TIME_BASE);
    }
    count = llround(seconds * av_q2d(rate_));
  }
  if (count <= 0) return fail("video length unknown", path);

  bool hasSound = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, stream_, nullptr, 0) >= 0;
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    if (static_cast<int>(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;
  }

  codec_ = avcodec_alloc_context3(decoder);
  if (!codec_ || avcodec_parameters_to_context(codec_, par) < 0) return fail("video decoder failed", path);
  codec_->thread_count = threads;
  r = avcodec_open2(codec_, decoder, nullptr);
  if (r < 0) return fail("video decoder failed (" + errorText(r) + ")", path);
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (!packet_ || !frame_) return fail("video decoder failed", path);
  width_ = par->width;
  height_ = par->height;

  info.width = par->width;
  info.height = par->height;
  info.frameRate = av_q2d(rate_);
  info.frameCount = count;
  info.hasSound = hasSound;
  count_ = count;
  path_ = path;
  return true;
}

// [SECTION] Decoding

// Decodes the next frame into `frame_`; false at the end of the stream. A damaged packet is
// skipped; a read error ends the file like its end does.
bool FfmpegVideoStream::decodeFrame() {
  if (ended_ || !codec_) return false;
  for (;;) {
    int r = avcodec_receive_frame(codec_, frame_);
    if (r == 0) return true;
    if (r != AVERROR(EAGAIN) || draining_) {
      ended_ = true;
      return false;
    }
    r = av_read_frame(format_, packet_);
    if (r < 0) {
      noteEarlyEnd(r);
      draining_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (packet_->stream_index == stream_) {
      if (packet_->pts != AV_NOPTS_VALUE) lastReadIndex_ = std::max(lastReadIndex_, indexOfPts(packet_->pts));
      avcodec_send_packet(codec_, packet_);
    }
    av_packet_unref(packet_);
  }
}

int64_t FfmpegVideoStream::indexOfPts(int64_t pts) const {
  return av_rescale_q_rnd(pts - startPts_, timeBase_, av_inv_q(rate_),
                          static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

int64_t FfmpegVideoStream::indexOf(const AVFrame* f) const {
  int64_t pts = f->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) pts = f->pts;
  if (pts == AV_NOPTS_VALUE) return lastIndex_ + 1;
  return indexOfPts(pts);
}

// A file cut short (a download that stopped) plays what it has and then ends; one line says so,
// as does a read error. Packets are in decode order, so a frame or two of slack is allowed.
void FfmpegVideoStream::noteEarlyEnd(int readError) {
  if (saidShort_) return;
  const bool cut = lastReadIndex_ + 2 < count_;
  if (readError == AVERROR_EOF && !cut) return;
  saidShort_ = true;
  std::string why = readError == AVERROR_EOF ? "the file is cut short" : errorText(readError);
  log_("video ends at frame " + std::to_string(lastReadIndex_ + 1) + " of " + std::to_string(count_) + " (" + why + "): " + path_);
}

bool FfmpegVideoStream::peek() {
  if (hasPending_) return true;
  if (!decodeFrame()) return false;
  pendingIndex_ = indexOf(frame_);
  hasPending_ = true;
  return true;
}

void FfmpegVideoStream::dropPending() {
  av_frame_unref(frame_);
  hasPending_ = false;
  lastIndex_ = pendingIndex_;
}

bool FfmpegVideoStream::skipTo(int64_t n) {
  while (peek()) {
    if (pendingIndex_ >= n) return true;
    dropPending();
  }
  return false;
}

// Pictures whose size or pixel format changes mid-stream are scaled to the opened size, so
// every picture fills the same buffer.
void FfmpegVideoStream::convert(uint8_t* pixels, PixelOrder order) {
  AVPixelFormat to = order == PixelOrder::Bgra ? AV_PIX_FMT_BGRA : AV_PIX_FMT_RGBA;
  scaler_ = sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                 static_cast<AVPixelFormat>(frame_->format), width_, height_,
                                 to, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return;
  uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
  int strides[4] = {width_ * 4, 0, 0, 0};
  sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
}

int64_t FfmpegVideoStream::next(uint8_t* pixels, PixelOrder order) {
  if (!peek()) return -1;
  int64_t index = pendingIndex_;
  if (pixels) convert(pixels, order);
  dropPending();
  return index;
}

// [SECTION] Seeking

// Moves the demuxer to the keyframe at or before `ts`, or to the very start of the file,
// and empties the decoder. Formats that seek by decode time (MPEG-TS) can miss the first
// keyframe by timestamp, so the start is reached by byte where the format allows it.
bool FfmpegVideoStream::seekBefore(int64_t ts, bool toStart) {
  int r = -1;
  if (toStart && !(format_->iformat->flags & AVFMT_NO_BYTE_SEEK)) {
    r = av_seek_frame(format_, -1, 0, AVSEEK_FLAG_BYTE);
  }
  if (r < 0) {
    r = toStart ? avformat_seek_file(format_, stream_, INT64_MIN, startPts_, INT64_MAX, 0)
                : avformat_seek_file(format_, stream_, INT64_MIN, ts, ts, 0);
  }
  if (r < 0) r = av_seek_frame(format_, stream_, toStart ? startPts_ : ts, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(codec_);
  if (hasPending_) av_frame_unref(frame_);
  hasPending_ = false;
  draining_ = false;
  ended_ = false;
  return r >= 0;
}

bool FfmpegVideoStream::seek(int64_t n) {
  if (!codec_) return false;
  // A few frames ahead: decoding on is cheaper than going back to a keyframe.
  constexpr int64_t kForwardFrames = 8;
  if (!ended_ && n > lastIndex_ && n - lastIndex_ <= kForwardFrames) return skipTo(n);

  int64_t target = startPts_ + av_rescale_q(n, av_inv_q(rate_), timeBase_);
  int64_t second = av_rescale_q(1, AVRational{1, 1}, timeBase_);
  // A keyframe's decode time can precede its display time, so the seek may land past `n`;
  // then step back further, and at last to the start.
  constexpr int kTries = 5;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    bool last = attempt == kTries - 1;
    int64_t ts = target - second * ((int64_t{1} << attempt) - 1);
    if (!seekBefore(ts, last) && !last) continue;
    if (!peek()) {
      if (last) return false;
      continue;
    }
    if (pendingIndex_ > n && !last) continue;
    lastIndex_ = pendingIndex_ - 1;
    return skipTo(n);
  }
  return false;
}

}  // namespace

// [SECTION] Entry point

VideoStream* bookpalOpenVideoStream(std::unique_ptr<FileSource> source, const std::string& path, int threads,
                                    const AvLog& log, VideoInfo& info) {
  quietFfmpeg();
  auto stream = std::make_unique<FfmpegVideoStream>(std::move(source), log);
  if (!stream->open(path, threads, info)) return nullptr;
  return stream.release();
}
