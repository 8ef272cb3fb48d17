// The video screen in the Main scene of the demo content, headless (drawing is measured elsewhere):
//  - BM_ClickPlayToFirstNewFrame: from clickPlay on a paused video to the frame whose step puts a
//    new picture on the VideoSurface, on the wall clock with sound on OpenAL's null output, as in
//    the app. The video's next picture falls due one frame period (40 ms at 25 fps) after the
//    paused one, so that period is the floor; "over_period_ms" is what the app adds to it.
//  - BM_MainSceneFrameVideoPlaying: one engine frame of the Main scene with the story video of
//    unit 3 playing (the unit menu under it), on a fixed 60 Hz clock. Clock: the headless mode
//    of tests and the tour, where a frame waits for its picture (lockstep); Device: OpenAL's null
//    output, where the picture follows the sound and decoding never holds a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MoviePlayer.h"
#include "platform/scene/SceneNode.h"
#include "media/VideoContainer.h"
#include "platform/widgets/VideoSurface.h"

namespace fs = std::filesystem;

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

namespace {

/// The Main scene with the video screen open on the story video of unit 3, prepared and paused.
struct VideoScene {
  explicit VideoScene(AudioMode mode, std::unique_ptr<Clock> clock) {
    BookInfo::resetState();
    EngineConfig config;
    config.contentDir = BOOKPAL_CONTENT_DIR;
    engine = std::make_unique<Engine>(config, std::move(clock));
    installPlatform(*engine);
    registerAppComponents(engine->registry());
    MediaSystem::install(*engine, mode);
    engine->loadScene("Main");
    engine->applySceneRequests();
    engine->runFrames(2);
    SceneNode* root = engine->sceneRoot();
    screen = root ? findScreen(*root) : nullptr;
    if (!screen || !screen->videoPlayer) return;
    screen->videoURL = engine->mediaFolder() + "/video/book4/story/story3.mp4";
    screen->startMotion();
    // Without lockstep the workers take real time to decode the first picture and the sound.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!screen->videoPlayer->isPrepared() && std::chrono::steady_clock::now() < limit) {
      engine->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine->runFrames(2);
  }
  ~VideoScene() { engine.reset(); }
  bool ready() const { return screen && screen->videoPlayer && screen->videoPlayer->isPrepared(); }
  /// Why the scene is not ready: the last lines of the log.
  std::string why() const {
    std::string out = "the story video of unit 3 did not open";
    const auto& lines = engine->log().lines();
    for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i) out += "; " + lines[i];
    return out;
  }
  MoviePlayer& player() { return *screen->videoPlayer; }

  static VideoContainer* findScreen(SceneNode& n) {
    if (auto* v = n.get<VideoContainer>()) return v;
    for (auto& c : n.children())
      if (auto* v = findScreen(*c)) return v;
    return nullptr;
  }

  std::unique_ptr<Engine> engine;
  VideoContainer* screen = nullptr;
};

// [SECTION] Benchmarks

void BM_ClickPlayToFirstNewFrame(benchmark::State& state) {
  AudioMode mode = state.range(0) == 0 ? AudioMode::Device : AudioMode::Silent;
  state.SetLabel(mode == AudioMode::Device ? "Device (OpenAL null)" : "Silent (engine clock)");
  VideoScene scene(mode, std::make_unique<WallClock>());
  if (!scene.ready()) return state.SkipWithError(scene.why().c_str());
  MoviePlayer& player = scene.player();
  const VideoSurface& surface = *scene.screen->videoImage;
  const int64_t count = player.frameCount();
  int64_t at = 0;
  double steps = 0, total = 0;
  for (auto _ : state) {
    // Paused on another frame, its picture on the surface, and a fresh clock baseline.
    at = (at + 37) % (count - 10);
    player.pause();
    uint64_t before = surface.serial();
    player.setFrame(at);
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (surface.serial() == before && std::chrono::steady_clock::now() < limit) {
      scene.engine->step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (surface.serial() == before) return state.SkipWithError("a seek did not show its picture");
    scene.engine->step();
    uint64_t shown = surface.serial();
    auto t0 = std::chrono::steady_clock::now();
    scene.screen->clickPlay();
    for (int i = 0; i < 100000 && surface.serial() == shown; ++i) {
      scene.engine->step();
      ++steps;
    }
    double latency = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    total += latency;
    state.SetIterationTime(latency);
  }
  double period = 1.0 / player.frameRate();
  double iterations = static_cast<double>(state.iterations());
  state.counters["period_ms"] = period * 1000;
  state.counters["over_period_ms"] = (total / iterations - period) * 1000;
  state.counters["steps"] = steps / iterations;
}
BENCHMARK(BM_ClickPlayToFirstNewFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_MainSceneFrameVideoPlaying(benchmark::State& state) {
  const bool lockstep = state.range(0) == 0;
  state.SetLabel(lockstep ? "Clock (lockstep)" : "Device (OpenAL null), paced at 60 Hz");
  VideoScene scene(lockstep ? AudioMode::Clock : AudioMode::Device, std::make_unique<FixedClock>(1.0 / 60.0));
  if (!scene.ready()) return state.SkipWithError(scene.why().c_str());
  scene.screen->clickPlay();
  uint64_t pictures = 0, last = scene.screen->videoImage->serial();
  // The device's pictures follow the sound, which runs in real time: frames are paced as in the app.
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!lockstep) std::this_thread::sleep_until(next += std::chrono::microseconds(16667));
    auto t0 = std::chrono::steady_clock::now();
    scene.engine->step();
    if (scene.screen->endFlag) scene.screen->clickPlay();  // the 8 s video plays round again
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    uint64_t s = scene.screen->videoImage->serial();
    pictures += s != last;
    last = s;
  }
  state.counters["new_pictures_per_frame"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
}
// 600 frames: 10 s of app time, the video played round once and a bit.
BENCHMARK(BM_MainSceneFrameVideoPlaying)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
  // No sound card here: OpenAL's null output mixes without one, as in the tests.
  setenv("ALSOFT_DRIVERS", "null", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
