// Decoding a 10 s 640x400 H.264 video to RGBA with VideoDecoder (one thread) side by side
// with `ffmpeg -threads 1 -i FILE -f null -` on the same file, and the wall time from
// play() or setFrame() to the new picture in engine-clock (lockstep) playback.
// The video is made once per run with ffmpeg, in the run's own scratch folder (removed at exit).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/av/AudioDevice.h"
#include "platform/av/VideoDecoder.h"
#include "platform/av/VideoPlayback.h"
#include "tests/support/ScratchDir.h"

namespace {

const std::string kVideo = (scratch::dir() / "av_bench_640x400.mp4").string();

bool benchVideo() {
  static bool made = [] {
    if (std::filesystem::exists(kVideo)) return true;
    std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=s=640x400:r=25:d=10 "
        "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=10 "
        "-c:v libx264 -pix_fmt yuv420p -g 50 -c:a aac -b:a 96k -shortest " + kVideo;
    return std::system(command.c_str()) == 0;
  }();
  return made;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Opens the video and decodes every picture, converted to RGBA (or not), on this thread.
void decodeAll(benchmark::State& state, bool convert) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  int64_t frames = 0;
  std::vector<uint8_t> rgba;
  for (auto _ : state) {
    auto start = Clock::now();
    VideoDecoder decoder;
    if (!decoder.open(kVideo, 1)) return state.SkipWithError("open failed");
    rgba.resize(static_cast<size_t>(decoder.info().width) * decoder.info().height * 4);
    while (decoder.next(convert ? rgba.data() : nullptr) >= 0) ++frames;
    state.SetIterationTime(secondsSince(start));
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_DecoderToRgba(benchmark::State& state) { decodeAll(state, true); }
void BM_DecoderNoConversion(benchmark::State& state) { decodeAll(state, false); }

void BM_FfmpegToolNull(benchmark::State& state) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  std::string command = "ffmpeg -hide_banner -loglevel error -threads 1 -i " + kVideo + " -f null -";
  for (auto _ : state) {
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return state.SkipWithError("ffmpeg failed");
    state.SetIterationTime(secondsSince(start));
  }
  state.counters["fps"] = benchmark::Counter(250.0 * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DecoderToRgba)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecoderNoConversion)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FfmpegToolNull)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A prepared player on an engine-clock device, in lockstep.
struct Player {
  AudioDevice device{{AudioMode::Clock, "", {}}};
  VideoPlayback video{device};
  bool open() {
    video.open(kVideo);
    video.update(0.0);
    return video.isPrepared();
  }
};

// Plays the whole video with 25 Hz engine frames: the worker's decoding plus the hand-over.
void BM_PlaybackWholeVideo(benchmark::State& state) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  for (auto _ : state) {
    auto start = Clock::now();
    Player p;
    if (!p.open()) return state.SkipWithError("open failed");
    p.video.play();
    while (!p.video.takeEndReached()) p.video.update(1.0 / 25);
    state.SetIterationTime(secondsSince(start));
  }
}
BENCHMARK(BM_PlaybackWholeVideo)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From open() to the first picture (prepared).
void BM_OpenToFirstPicture(benchmark::State& state) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  Player p;
  for (auto _ : state) {
    auto start = Clock::now();
    if (!p.open()) return state.SkipWithError("open failed");
    state.SetIterationTime(secondsSince(start));
  }
}
BENCHMARK(BM_OpenToFirstPicture)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From play() at frame 0 to the next picture, one engine frame of 1/25 s later.
void BM_PlayToNewPicture(benchmark::State& state) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  Player p;
  if (!p.open()) return state.SkipWithError("open failed");
  for (auto _ : state) {
    p.video.stop();
    p.video.update(0.0);
    p.video.update(0.0);  // let the worker fill its queue from frame 0, as after opening
    uint64_t serial = p.video.pictureSerial();
    auto start = Clock::now();
    p.video.play();
    while (p.video.pictureSerial() == serial) p.video.update(1.0 / 25);
    state.SetIterationTime(secondsSince(start));
  }
}
BENCHMARK(BM_PlayToNewPicture)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From setFrame(n) at a random frame, then play(), to the picture of frame n.
void BM_SeekToPicture(benchmark::State& state) {
  if (!benchVideo()) return state.SkipWithError("could not make the bench video");
  Player p;
  if (!p.open()) return state.SkipWithError("open failed");
  std::mt19937 random(7);
  std::uniform_int_distribution<int64_t> pick(0, p.video.frameCount() - 1);
  for (auto _ : state) {
    int64_t n = pick(random);
    if (n == p.video.frame()) n = (n + 1) % p.video.frameCount();  // no seek, no new picture
    uint64_t serial = p.video.pictureSerial();
    auto start = Clock::now();
    p.video.setFrame(n);
    p.video.play();
    while (p.video.pictureSerial() == serial) p.video.update(0.0);
    state.SetIterationTime(secondsSince(start));
    p.video.pause();
  }
}
BENCHMARK(BM_SeekToPicture)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
