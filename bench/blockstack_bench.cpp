// One engine frame of the block stack game in the Game2 scene of the demo content, headless
// (drawing the same 50-cube tower is measured by effects_bench's tower frame), on a fixed 60 Hz
// clock: a tower of 50 kinematic word cubes, one cube falling onto it and the three bursts of the
// top cube playing. The falling cube is put back up when it lands and the bursts start again every
// second, so every frame steps the 3D world with a moving body and live particles.
// The time column is physics and frame logic in microseconds; "of_frame_%" its share of 16.7 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppComponents.h"
#include "blockstack/BlockStack.h"
#include "blockstack/BlockStackGameView.h"
#include "blockstack/CubeItem.h"
#include "core/BookInfo.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/scene/SceneNode.h"
#include "platform/media/MediaSystem.h"
#include "platform/physics3d/Rigidbody.h"

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

namespace {

constexpr int kTower = 50;

void BM_BlockStackFrame(benchmark::State& state) {
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = BOOKPAL_CONTENT_DIR;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  engine.log().setKeepLimit(0);
  MediaSystem::install(engine, AudioMode::Clock);
  registerAppComponents(engine.registry());
  engine.loadScene("Game2");
  engine.applySceneRequests();
  engine.step();
  SceneNode* stackNode = engine.find("BlockStack");
  SceneNode* viewNode = engine.find("Canvas/GameView");
  auto* stack = stackNode ? stackNode->get<BlockStack>() : nullptr;
  auto* view = viewNode ? viewNode->get<BlockStackGameView>() : nullptr;
  if (!stack || !view || !view->cubeContainer) {
    state.SkipWithError("the Game2 scene did not load");
    return;
  }
  stack->startGameView();
  // The tower: the game's own cubes, stacked one unit apart and frozen.
  SceneNode* top = nullptr;
  for (int i = 0; i < kTower; ++i) {
    SceneNode* cube = engine.instantiate("Prefabs/Cube", view->cubeContainer);
    cube->setLocalScale(BlockStackGameView::kCubeScale);
    cube->setLocalPosition({0, float(i), 0});
    cube->get<Rigidbody>()->isKinematic = true;
    top = cube;
  }
  SceneNode* falling = view->currentCube.get();
  Rigidbody* body = falling->get<Rigidbody>();
  CubeItem* bursts = top->get<CubeItem>();
  auto dropAgain = [&] {
    view->speed = 0;
    falling->setLocalPosition({0, float(kTower) + 3, 0});
    body->isKinematic = false;
    body->useGravity = true;
  };
  dropAgain();
  bursts->playEffect();
  engine.runFrames(2);
  uint64_t frame = 0;
  for (auto _ : state) {
    engine.step();
    if (body->isKinematic) dropAgain();
    if (++frame % 60 == 0) bursts->playEffect();
  }
  state.counters["of_frame_%"] = benchmark::Counter(16.7e-3 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlockStackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
