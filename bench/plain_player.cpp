// A plain video player: the yardstick for bookpal's video screen. FFmpeg decodes the file's
// pictures (one decoder thread, as bookpal's playback asks for), swscale converts each to the
// streaming texture's format, and SDL's software renderer copies it scaled to fit a 1280x800
// window (the same renderer as bookpal without a GPU); each new picture is presented at its
// time and nothing else is drawn. No sound, unless --sound: then the file's sound track is decoded
// whole to 16-bit samples before the first picture and played from one OpenAL buffer on the
// default device, as bookpal plays a video's sound.
//   plain_player FILE [SECONDS] [--loop] [--sound]
// With BOOKPAL_PRESENT_TIMES=FILE set, each present appends its steady-clock time in seconds
// there (the same record bookpal's window keeps), so a benchmark counts presents over a span.

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Decoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool draining = false;

  bool open(const char* path) {
    if (avformat_open_input(&format, path, nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* dec = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    if (stream < 0 || !dec) return false;
    for (unsigned i = 0; i < format->nb_streams; ++i)
      if (int(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    codec = avcodec_alloc_context3(dec);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    codec->thread_count = 1;
    if (avcodec_open2(codec, dec, nullptr) < 0) return false;
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    return true;
  }
  // The next picture into `frame`; false at the end.
  bool next() {
    for (;;) {
      int r = avcodec_receive_frame(codec, frame);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN) || draining) return false;
      if (av_read_frame(format, packet) < 0) {
        draining = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }
  void rewind() {
    av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec);
    draining = false;
  }
  ~Decoder() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

// The whole sound track of `path` as interleaved 16-bit samples (at most two channels).
bool decodeSound(const char* path, std::vector<int16_t>& out, int& channels, int& rate) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path, nullptr, nullptr) < 0) return false;
  const AVCodec* dec = nullptr;
  int stream = avformat_find_stream_info(format, nullptr) < 0 ? -1 : av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
  AVCodecContext* codec = stream >= 0 && dec ? avcodec_alloc_context3(dec) : nullptr;
  bool ok = codec && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
            avcodec_open2(codec, dec, nullptr) >= 0;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (ok) {
    channels = std::min(codec->ch_layout.nb_channels, 2);
    rate = codec->sample_rate;
    auto take = [&] {
      while (avcodec_receive_frame(codec, frame) == 0) {
        bool planar = frame->format == AV_SAMPLE_FMT_FLTP;
        if (!planar && frame->format != AV_SAMPLE_FMT_FLT) continue;
        for (int i = 0; i < frame->nb_samples; ++i)
          for (int c = 0; c < channels; ++c) {
            float v = planar ? reinterpret_cast<const float*>(frame->data[c])[i]
                             : reinterpret_cast<const float*>(frame->data[0])[i * frame->ch_layout.nb_channels + c];
            out.push_back(int16_t(std::clamp(v, -1.0f, 1.0f) * 32767));
          }
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      take();
    }
    avcodec_send_packet(codec, nullptr);
    take();
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return ok && !out.empty();
}

// The sound track playing from one buffer on OpenAL's default device, for as long as it lives.
struct Sound {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint buffer = 0, source = 0;

  bool play(const char* path) {
    std::vector<int16_t> samples;
    int channels = 0, rate = 0;
    if (!decodeSound(path, samples, channels, rate)) return false;
    if (!(device = alcOpenDevice(nullptr)) || !(context = alcCreateContext(device, nullptr))) return false;
    alcMakeContextCurrent(context);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), rate);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
  }
  ~Sound() {
    if (source) alDeleteSources(1, &source);
    if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plain_player FILE [SECONDS] [--loop] [--sound]\n");
    return 2;
  }
  double seconds = argc > 2 ? std::atof(argv[2]) : 0.0;
  bool loop = false, sound = false;
  for (int i = 3; i < argc; ++i) {
    loop = loop || std::strcmp(argv[i], "--loop") == 0;
    sound = sound || std::strcmp(argv[i], "--sound") == 0;
  }
  std::FILE* presents = nullptr;
  if (const char* f = std::getenv("BOOKPAL_PRESENT_TIMES"); f && *f) presents = std::fopen(f, "w");

  Decoder d;
  if (!d.open(argv[1])) {
    std::fprintf(stderr, "plain_player: cannot play %s\n", argv[1]);
    return 1;
  }
  AVStream* st = d.format->streams[d.stream];
  AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
  double frameSeconds = av_q2d(av_inv_q(rate));

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  // The texture takes the window's own pixel format, so the copy converts nothing.
  Uint32 format = SDL_GetWindowPixelFormat(window);
  AVPixelFormat swsFormat = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? AV_PIX_FMT_BGRA
                                                                                                   : AV_PIX_FMT_RGBA;
  if (swsFormat == AV_PIX_FMT_RGBA) format = SDL_PIXELFORMAT_RGBA32;
  int w = d.codec->width, h = d.codec->height;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  // Smoothed like bookpal's video texture, so both show the same picture.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SwsContext* sws = nullptr;
  // Fit the picture to the window, centred, keeping its shape (1280x800 holds 640x400 exactly).
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  float scale = std::min(float(ow) / w, float(oh) / h);
  SDL_FRect dst{(ow - w * scale) / 2, (oh - h * scale) / 2, w * scale, h * scale};

  Sound track;
  if (sound && !track.play(argv[1])) std::fprintf(stderr, "plain_player: no sound from %s\n", argv[1]);
  double start = steadySeconds();
  int64_t shown = 0;
  for (bool quit = false; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    if (seconds > 0 && steadySeconds() - start >= seconds) break;
    if (!d.next()) {
      if (!loop) break;
      d.rewind();
      continue;
    }
    sws = sws_getCachedContext(sws, d.frame->width, d.frame->height, AVPixelFormat(d.frame->format), w, h, swsFormat,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    if (sws && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      uint8_t* planes[4] = {static_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr};
      int strides[4] = {pitch, 0, 0, 0};
      sws_scale(sws, d.frame->data, d.frame->linesize, 0, d.frame->height, planes, strides);
      SDL_UnlockTexture(texture);
    }
    // Shown at its time: the n-th picture since the start at n frame times.
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(start + double(shown) * frameSeconds))));
    SDL_RenderClear(renderer);
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    ++shown;
    if (presents) std::fprintf(presents, "%.6f\n", steadySeconds());
  }
  if (presents) std::fclose(presents);
  sws_freeContext(sws);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
