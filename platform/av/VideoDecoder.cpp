#include "platform/av/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <climits>

#include "platform/av/FfmpegQuiet.h"

// [SECTION] State

struct VideoDecoder::Impl {
  AvLog log;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  AVRational rate{25, 1};
  int64_t startPts = 0;
  int width = 0;
  int height = 0;
  bool draining = false;  // the file is read to its end; the decoder gives out what it holds
  bool ended = false;     // nothing more comes until a seek
  bool hasPending = false;  // `frame` holds the picture next() gives out first
  int64_t pendingIndex = 0;
  int64_t lastIndex = -1;  // index of the last picture given out or skipped

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool decodeFrame();
  int64_t indexOf(const AVFrame* f) const;
  bool peek();
  void dropPending();
  bool skipTo(int64_t n);
  void convert(uint8_t* rgba);
  bool seekBefore(int64_t ts, bool toStart);
};

static std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// [SECTION] Opening

VideoDecoder::VideoDecoder(AvLog log) : impl_(std::make_unique<Impl>()) {
  impl_->log = std::move(log);
  quietFfmpeg();
}

VideoDecoder::~VideoDecoder() = default;

static bool validRate(AVRational r) { return r.num > 0 && r.den > 0; }

bool VideoDecoder::open(const std::string& path, int threads) {
  if (impl_->format) {  // opened before: start from nothing
    AvLog log = std::move(impl_->log);
    impl_ = std::make_unique<Impl>();
    impl_->log = std::move(log);
    info_ = {};
  }
  Impl& d = *impl_;
  auto fail = [&](const std::string& why) {
    AvLog log = std::move(d.log);
    avLogLine(log, why + ": " + path);
    impl_ = std::make_unique<Impl>();  // closes whatever was opened
    impl_->log = std::move(log);
    info_ = {};
    return false;
  };
  int r = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
  if (r == AVERROR(ENOENT)) return fail("video not found");
  if (r < 0) return fail("video unreadable (" + errorText(r) + ")");
  r = avformat_find_stream_info(d.format, nullptr);
  if (r < 0) return fail("video unreadable (" + errorText(r) + ")");

  const AVCodec* decoder = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (d.stream < 0) return fail("video has no picture");
  if (!decoder) return fail("video picture format not supported");
  AVStream* st = d.format->streams[d.stream];
  const AVCodecParameters* par = st->codecpar;
  if (par->width <= 0 || par->height <= 0) return fail("video has no picture size");
  if (par->width > kMaxSide || par->height > kMaxSide) {
    return fail("video too large (" + std::to_string(par->width) + "x" +
                std::to_string(par->height) + ")");
  }
  d.rate = validRate(st->avg_frame_rate) ? st->avg_frame_rate : st->r_frame_rate;
  if (!validRate(d.rate)) return fail("video has no frame rate");
  d.timeBase = st->time_base;
  d.startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;

  int64_t count = st->nb_frames;
  if (count <= 0) {
    double seconds = 0.0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
      seconds = st->duration * av_q2d(st->time_base);
    } else if (d.format->duration != AV_NOPTS_VALUE && d.format->duration > 0) {
      seconds = d.format->duration / static_cast<double>(AV_TIME_BASE);
    }
    count = llround(seconds * av_q2d(d.rate));
  }
  if (count <= 0) return fail("video length unknown");

  bool hasSound = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, d.stream, nullptr, 0) >= 0;
  for (unsigned i = 0; i < d.format->nb_streams; ++i) {
    if (static_cast<int>(i) != d.stream) d.format->streams[i]->discard = AVDISCARD_ALL;
  }

  d.codec = avcodec_alloc_context3(decoder);
  if (!d.codec || avcodec_parameters_to_context(d.codec, par) < 0) return fail("video decoder failed");
  d.codec->thread_count = threads;
  r = avcodec_open2(d.codec, decoder, nullptr);
  if (r < 0) return fail("video decoder failed (" + errorText(r) + ")");
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.packet || !d.frame) return fail("video decoder failed");
  d.width = par->width;
  d.height = par->height;

  info_.width = par->width;
  info_.height = par->height;
  info_.frameRate = av_q2d(d.rate);
  info_.frameCount = count;
  info_.hasSound = hasSound;
  return true;
}

// [SECTION] Decoding

// Decodes the next frame into `frame`; false at the end of the stream. A damaged packet is
// skipped; a read error ends the file like its end does.
bool VideoDecoder::Impl::decodeFrame() {
  if (ended || !codec) return false;
  for (;;) {
    int r = avcodec_receive_frame(codec, frame);
    if (r == 0) return true;
    if (r != AVERROR(EAGAIN) || draining) {
      ended = true;
      return false;
    }
    r = av_read_frame(format, packet);
    if (r < 0) {
      draining = true;
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
  }
}

int64_t VideoDecoder::Impl::indexOf(const AVFrame* f) const {
  int64_t pts = f->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) pts = f->pts;
  if (pts == AV_NOPTS_VALUE) return lastIndex + 1;
  return av_rescale_q_rnd(pts - startPts, timeBase, av_inv_q(rate),
                          static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

bool VideoDecoder::Impl::peek() {
  if (hasPending) return true;
  if (!decodeFrame()) return false;
  pendingIndex = indexOf(frame);
  hasPending = true;
  return true;
}

void VideoDecoder::Impl::dropPending() {
  av_frame_unref(frame);
  hasPending = false;
  lastIndex = pendingIndex;
}

bool VideoDecoder::Impl::skipTo(int64_t n) {
  while (peek()) {
    if (pendingIndex >= n) return true;
    dropPending();
  }
  return false;
}

// Pictures whose size or pixel format changes mid-stream are scaled to the opened size, so
// every picture fills the same buffer.
void VideoDecoder::Impl::convert(uint8_t* rgba) {
  scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                static_cast<AVPixelFormat>(frame->format), width, height,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return;
  uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
}

int64_t VideoDecoder::next(uint8_t* rgba) {
  Impl& d = *impl_;
  if (!d.peek()) return -1;
  int64_t index = d.pendingIndex;
  if (rgba) d.convert(rgba);
  d.dropPending();
  return index;
}

// [SECTION] Seeking

// Moves the demuxer to the keyframe at or before `ts`, or to the very start of the file,
// and empties the decoder. Formats that seek by decode time (MPEG-TS) can miss the first
// keyframe by timestamp, so the start is reached by byte where the format allows it.
bool VideoDecoder::Impl::seekBefore(int64_t ts, bool toStart) {
  int r = -1;
  if (toStart && !(format->iformat->flags & AVFMT_NO_BYTE_SEEK)) {
    r = av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE);
  }
  if (r < 0) {
    r = toStart ? avformat_seek_file(format, stream, INT64_MIN, startPts, INT64_MAX, 0)
                : avformat_seek_file(format, stream, INT64_MIN, ts, ts, 0);
  }
  if (r < 0) r = av_seek_frame(format, stream, toStart ? startPts : ts, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(codec);
  if (hasPending) av_frame_unref(frame);
  hasPending = false;
  draining = false;
  ended = false;
  return r >= 0;
}

bool VideoDecoder::seek(int64_t n) {
  Impl& d = *impl_;
  if (!d.codec) return false;
  // A few frames ahead: decoding on is cheaper than going back to a keyframe.
  constexpr int64_t kForwardFrames = 8;
  if (!d.ended && n > d.lastIndex && n - d.lastIndex <= kForwardFrames) return d.skipTo(n);

  int64_t target = d.startPts + av_rescale_q(n, av_inv_q(d.rate), d.timeBase);
  int64_t second = av_rescale_q(1, AVRational{1, 1}, d.timeBase);
  // A keyframe's decode time can precede its display time, so the seek may land past `n`;
  // then step back further, and at last to the start.
  constexpr int kTries = 5;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    bool last = attempt == kTries - 1;
    int64_t ts = target - second * ((int64_t{1} << attempt) - 1);
    if (!d.seekBefore(ts, last) && !last) continue;
    if (!d.peek()) {
      if (last) return false;
      continue;
    }
    if (d.pendingIndex > n && !last) continue;
    d.lastIndex = d.pendingIndex - 1;
    return d.skipTo(n);
  }
  return false;
}
