// One engine frame of the rhythm game in the Game1 scene of the demo content, headless (drawing is
// measured elsewhere), on a fixed 60 Hz clock: 20 word items glide across the hit zone, whose
// trigger meets each of them in turn, and the star burst of a right answer is played every half
// second. An item about to reach the miss line is put back at the right, so the count stays 20.
// The time column is the frame logic in microseconds; "of_frame_%" its share of a 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "platform/scene/Engine.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/scene/SceneNode.h"
#include "platform/media/MediaSystem.h"
#include "rhythm/ItemCollider.h"
#include "rhythm/RhythmTouch.h"
#include "rhythm/RhythmTouchGameView.h"
#include "rhythm/RhythmTouchTop.h"

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

namespace {

constexpr int kItems = 20;

void BM_RhythmFrame(benchmark::State& state) {
  BookInfo::resetState();
  BookInfo::unitNumber = 2;
  EngineConfig config;
  config.contentDir = BOOKPAL_CONTENT_DIR;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  MediaSystem::install(engine, AudioMode::Clock);
  registerAppComponents(engine.registry());
  engine.loadScene("Game1");
  engine.applySceneRequests();
  engine.step();
  SceneNode* canvas = engine.find("Canvas");
  auto* switcher = canvas ? canvas->get<RhythmTouch>() : nullptr;
  SceneNode* viewNode = engine.find("Canvas/gameView");
  auto* view = viewNode ? viewNode->get<RhythmTouchGameView>() : nullptr;
  if (!switcher || !view || !view->circleContainer || !view->itemCollier || !view->top) {
    state.SkipWithError("the Game1 scene did not load");
    return;
  }
  switcher->startGameView();
  view->waitingTime = 1e9f;                         // the bench makes the items itself
  view->top->get<RhythmTouchTop>()->endLife = -1e9;  // and the game never ends
  for (int i = 0; i < kItems; ++i) {
    view->LaunchProjectile();
    SceneNode* item = view->circleContainer->child(view->circleContainer->childCount() - 1);
    item->setLocalPosition({1400.0f - 135.0f * static_cast<float>(i), 0, 0});
  }
  ParticleEffect* burst = view->itemCollier->get<ItemCollider>()->effect;
  engine.runFrames(2);
  uint64_t frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0 && burst) burst->play();
    for (auto& item : view->circleContainer->children())
      if (item->localPosition().x < -1400) item->setLocalPosition(item->localPosition() + Vec3{2700, 0, 0});
    engine.step();
  }
  if (view->circleContainer->childCount() != static_cast<size_t>(kItems)) state.SkipWithError("an item was lost");
  state.counters["items"] = static_cast<double>(view->circleContainer->childCount());
  state.counters["particles"] = burst ? burst->particleCount() : 0;
  // Seconds per frame over the share of a frame that is one per cent: the frame's cost in per cent.
  state.counters["of_frame_%"] = benchmark::Counter(16.7e-3 / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RhythmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
