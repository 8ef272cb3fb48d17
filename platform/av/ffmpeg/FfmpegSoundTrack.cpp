// The FFmpeg module's sound: a video file's sound track decoded to 16-bit PCM, lined up with
// its pictures.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

#include "platform/av/FfmpegModule.h"
#include "platform/av/SoundClip.h"  // kMaxSeconds; the module calls no av library code
#include "platform/av/ffmpeg/FfmpegQuiet.h"
#include "platform/av/ffmpeg/FfmpegSourceIo.h"

namespace {

// Everything one decode needs, freed together.
struct SoundReader {
  explicit SoundReader(std::unique_ptr<FileSource> source) : input(std::move(source)) {}
  SourceInput input;  // outlives `format`, which reads through it
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int channels = 0;
  int rate = 0;
  int64_t skip = 0;  // leading sample frames to drop (sound that starts before the picture)
  // Set by place() on the first decoded frame. Until then `resampler` is null and `channels` and
  // `rate` are 0, so convert() and the division by `channels` must wait for it.
  bool placed = false;
  double videoStart = 0.0;
  std::vector<int16_t> samples;

  // Also cleans up after an open() that failed halfway, since each of these calls accepts a
  // pointer that is still null. The body runs before the members are destroyed, so `format` is
  // closed while `input` still exists.
  ~SoundReader() {
    swr_free(&resampler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool open(const std::string& path);
  bool place();
  bool take();
  bool convert(const uint8_t* const* in, int count);
};

bool SoundReader::open(const std::string& path) {
  if (input.open(&format, path) < 0) return false;
  if (avformat_find_stream_info(format, nullptr) < 0) return false;
  int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* decoder = nullptr;
  // Passing the video stream as the related one prefers sound from the same program when a file
  // carries several.
  stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, &decoder, 0);
  if (stream < 0 || !decoder) return false;
  if (video >= 0) {
    const AVStream* v = format->streams[video];
    if (v->start_time != AV_NOPTS_VALUE) videoStart = v->start_time * av_q2d(v->time_base);
  }
  // Discarded streams are dropped in the demuxer, so the read loop doesn't have to go through the
  // picture packets.
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
  }
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) {
    return false;
  }
  codec->thread_count = 1;
  if (avcodec_open2(codec, decoder, nullptr) < 0) return false;
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  return packet && frame;
}

// On the first frame: sets up the resampler from its format and lines it up with the picture,
// padding silence before a late sound or dropping the part of an early one.
bool SoundReader::place() {
  rate = frame->sample_rate > 0 ? frame->sample_rate : codec->sample_rate;
  if (rate <= 0) return false;
  AVChannelLayout in{};
  if (frame->ch_layout.nb_channels > 0) {
    av_channel_layout_copy(&in, &frame->ch_layout);
  } else {
    av_channel_layout_default(&in, codec->ch_layout.nb_channels > 0 ? codec->ch_layout.nb_channels : 1);
  }
  // An unspecified order gives a channel count but no speaker positions, so the default layout for
  // that count stands in. The count is saved first because uninit clears it.
  if (in.order == AV_CHANNEL_ORDER_UNSPEC) {
    int n = in.nb_channels;
    av_channel_layout_uninit(&in);
    av_channel_layout_default(&in, n);
  }
  // Mono stays mono; anything wider is mixed down to two channels, so 5.1 sound with 6 channels
  // comes out as stereo.
  channels = in.nb_channels >= 2 ? 2 : 1;
  AVChannelLayout out{};
  av_channel_layout_default(&out, channels);
  // Input and output rate are the same: only sample format and channel layout change, so offsets
  // counted at `rate` hold for the output too.
  int r = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, rate, &in,
                              static_cast<AVSampleFormat>(frame->format), rate, 0, nullptr);
  av_channel_layout_uninit(&in);
  av_channel_layout_uninit(&out);
  if (r < 0 || swr_init(resampler) < 0) return false;

  int64_t pts = frame->best_effort_timestamp;
  if (pts != AV_NOPTS_VALUE) {
    // Seconds from the first picture to the first sound. At 48000 Hz, a sound 0.5 s late gives
    // offset 24000, which is 48000 zero values in stereo; one 0.02 s early gives -960, so `skip`
    // becomes 960. Padding is added only for gaps under 60 seconds.
    double start = pts * av_q2d(format->streams[stream]->time_base) - videoStart;
    auto offset = static_cast<int64_t>(start * rate);
    if (offset > 0 && offset < rate * 60) samples.assign(static_cast<size_t>(offset) * channels, 0);
    if (offset < 0) skip = -offset;
  }
  placed = true;
  return true;
}

bool SoundReader::convert(const uint8_t* const* in, int count) {
  // An upper bound in sample frames, counting what the resampler has buffered. The vector grows by
  // this much first and is trimmed to the real count below.
  int room = swr_get_out_samples(resampler, count);
  if (room <= 0) return true;
  size_t at = samples.size();
  samples.resize(at + static_cast<size_t>(room) * channels);
  uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
  int got = swr_convert(resampler, out, room, const_cast<const uint8_t**>(in), count);
  if (got < 0) got = 0;
  // An early start can span several frames, so `skip` is used up piece by piece. With skip 960 and
  // 512 converted, all 512 go and 448 remain; the next 512 lose 448 and keep 64.
  int64_t drop = std::min<int64_t>(skip, got);
  skip -= drop;
  auto first = samples.begin() + static_cast<std::ptrdiff_t>(at);
  samples.erase(first, first + static_cast<std::ptrdiff_t>(drop * channels));
  samples.resize(at + static_cast<size_t>(got - drop) * channels);
  return true;
}

// Converts the decoded frame and adds it to the clip.
bool SoundReader::take() {
  if (!placed && !place()) return false;
  // Planar sound has one plane per channel, and `extended_data` reaches them all even when there
  // are more than fit in `data`.
  return convert(frame->extended_data, frame->nb_samples);
}

}  // namespace

// [SECTION] Entry point

bool bookpalDecodeVideoSound(std::unique_ptr<FileSource> source, const std::string& path,
                             const std::atomic<bool>& cancel, const AvLog& log, VideoSoundTrack& track) {
  quietFfmpeg();
  SoundReader reader(std::move(source));
  if (!reader.open(path)) return false;  // no sound, or a file the picture side reports
  bool sent = false;
  bool cut = false;
  // Frames are taken until the decoder asks for input with EAGAIN; only then is another packet
  // read. At the end of the file a null packet starts draining, and `sent` makes the next result
  // that isn't a frame end the loop.
  while (!cancel) {
    int r = avcodec_receive_frame(reader.codec, reader.frame);
    if (r == 0) {
      if (!reader.take()) {
        log("video sound unreadable: " + path);
        return false;
      }
      av_frame_unref(reader.frame);
      // `samples` holds interleaved values, so dividing by the channels gives sample frames: 96000
      // stereo values at 48000 Hz are one second.
      if (reader.placed && reader.samples.size() / reader.channels > SoundClip::kMaxSeconds * reader.rate) {
        cut = true;
        break;
      }
      continue;
    }
    if (r != AVERROR(EAGAIN) || sent) break;
    if (av_read_frame(reader.format, reader.packet) < 0) {
      avcodec_send_packet(reader.codec, nullptr);
      sent = true;
      continue;
    }
    if (reader.packet->stream_index == reader.stream) avcodec_send_packet(reader.codec, reader.packet);
    av_packet_unref(reader.packet);
  }
  // A cancelled decode hands out nothing, not even the part already converted; `track` is written
  // only on success.
  if (cancel || !reader.placed) return false;
  if (cut) {
    log("video sound longer than an hour is cut: " + path);
    reader.samples.resize(static_cast<size_t>(SoundClip::kMaxSeconds * reader.rate) * reader.channels);
  } else {
    reader.convert(nullptr, 0);  // what the resampler still holds
  }
  track.samples = std::move(reader.samples);
  track.channels = reader.channels;
  track.sampleRate = reader.rate;
  return true;
}
