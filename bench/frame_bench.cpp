// The engine's frame step over a scene of N widget nodes, each with one running tween that
// starts the next leg from its completion (out and back), on a fixed clock of 60 frames a second.
// "node_frame" is the time of one frame divided by N: the cost of one node for one frame.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/BenchContent.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/widgets/UiImage.h"

namespace {

/// One small scene: a camera and a canvas the nodes are made under.
constexpr const char* kScene = R"({ "nodes": [
      { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ] } ] })";

/// Moves a node out and back for ever: each leg's completion starts the next.
void swing(Tweens& tweens, SceneNode& node, float duration, bool out) {
  Vec3 to = node.localPosition();
  to.x = out ? 400.0f : -400.0f;
  tweens.moveLocal(node, to, duration).ease(Ease::InOutQuint).onComplete([&tweens, &node, duration, out] {
    swing(tweens, node, duration, !out);
  });
}

void BM_FrameStep(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  BenchContent content("frame-bench", kScene);
  EngineConfig config;
  config.contentDir = content.dir();
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  engine.loadScene("Main");
  engine.applySceneRequests();
  SceneNode* canvas = engine.find("Canvas");
  if (!canvas) {
    state.SkipWithError("the bench scene did not load");
    return;
  }
  for (int i = 0; i < nodes; ++i) {
    SceneNode* n = canvas->addChild(std::make_unique<SceneNode>("item" + std::to_string(i)));
    auto* rect = n->add<CanvasRect>();
    rect->sizeDelta = {64, 64};
    n->add<UiImage>()->color = {1, 1, 1, 0.5f};
    n->setLocalPosition({0, static_cast<float>(i % 40) * 40 - 800, 0});
    // Durations from 0.5 s to 1.5 s, so that completions spread over the frames.
    swing(engine.tweens(), *n, 0.5f + static_cast<float>(i % 61) / 60.0f, i % 2 == 0);
  }
  engine.runFrames(2);  // starts and the first tween updates are behind us
  for (auto _ : state) engine.step();
  if (engine.tweens().count() != static_cast<size_t>(nodes)) state.SkipWithError("a tween stopped running");
  state.counters["nodes"] = nodes;
  state.counters["node_frame"] =
      benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
