// A frame that changes nothing shown is not presented, and the window loop may sleep; any change
// (a tap, a tween, a new video picture, a scheduled call, a moved node) presents that same frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/widgets/VideoSurface.h"

namespace {

// What the window loop does with a step: presents it when the engine says it changed.
struct Presenter {
  Engine& engine;
  int presents = 0;
  bool step() {
    engine.step();
    if (engine.frameChanged()) ++presents;
    return engine.frameChanged();
  }
};

// Once on, moves its marker in the layout pass whenever the video surface shows a new picture, as
// the video screen's slider follows its picture.
struct FollowPicture : Component {
  VideoSurface* surface = nullptr;
  SceneNode* marker = nullptr;
  bool on = false;
  uint64_t seen = 0;
  void layout() override {
    if (!on || surface->serial() == seen) return;
    seen = surface->serial();
    marker->setLocalPosition(marker->localPosition() + Vec3{1, 0, 0});
  }
};

class RedrawTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadNow(*engine, "Main");
    controller = probe("Controller");
    ASSERT_NE(controller, nullptr);
    auto made = std::make_unique<SceneNode>("Screen");
    screen = engine->sceneRoot()->addChild(std::move(made));
    surface = screen->add<VideoSurface>();
    follow = screen->add<FollowPicture>();
    follow->surface = surface;
    follow->marker = screen->addChild(std::make_unique<SceneNode>("Marker"));
    // Settle: the first frames draw the new scene and run its start calls.
    for (int i = 0; i < 3; ++i) engine->step();
  }
  void TearDown() override {
    takeTrace();
    EngineTest::TearDown();
  }
  /// Steps until still, then `frames` more still frames: none of them presents.
  void expectStill(int frames = 5) {
    Presenter p{*engine};
    for (int i = 0; i < frames; ++i) p.step();
    EXPECT_EQ(p.presents, 0);
    EXPECT_GT(engine->idleFor(), 0.0);
  }

  Probe* controller = nullptr;
  SceneNode* screen = nullptr;
  VideoSurface* surface = nullptr;
  FollowPicture* follow = nullptr;
};

// Any change presents its own frame. The next frame follows at once, as what changed may change
// again in it; but a new video picture asks for the step of the next one itself, so a frame whose
// only changes are the picture and what the layout pass placed from it sleeps until then.
TEST_F(RedrawTest, AStillScreenPresentsNothingAndEveryChangePresentsInItsOwnFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;  // made before the frame, or inside it through onUpdate
    double sleep;                  // the window loop's sleep after the frame
  };
  const uint8_t pixel[4] = {255, 0, 0, 255};
  const double nextPicture = 0.04;
  auto picture = [&] {
    surface->setPicture(pixel, 1, 1);
    engine->keepRunning(nextPicture);
  };
  std::vector<Case> cases = {
      {"a tap", [this] { engine->input().pointerDown(0, {10, 20}); }, 0},
      {"a tween", [this] { engine->tweens().moveLocal(*screen, {5, 0, 0}, 0.5f); }, 0},
      {"a new video picture", [&] { controller->onUpdate = [&](Probe&) { picture(); }; }, nextPicture},
      {"a scheduled call", [this] { controller->invoke("ping", 0); }, 0},
      {"a node moved in a per-frame call",
       [this] { controller->onUpdate = [this](Probe&) { screen->setLocalPosition(screen->localPosition() + Vec3{1, 0, 0}); }; },
       0},
      {"a new video picture and a node moved in the same frame",
       [&] {
         controller->onUpdate = [&](Probe&) {
           picture();
           screen->setLocalPosition(screen->localPosition() + Vec3{1, 0, 0});
         };
       },
       0},
      {"a new video picture and a widget the layout pass moves after it",
       [&] {
         follow->on = true;
         follow->seen = surface->serial();
         controller->onUpdate = [&](Probe&) { picture(); };
       },
       nextPicture},
      {"a node hidden", [this] { screen->setActive(false); }, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectStill();
    c.change();
    Presenter p{*engine};
    EXPECT_TRUE(p.step()) << "the frame of the change presents";
    EXPECT_DOUBLE_EQ(engine->idleFor(), c.sleep);
    controller->onUpdate = nullptr;
    engine->input().pointerUp(0, {10, 20});
    screen->setActive(true);
    for (int i = 0; i < 20; ++i) engine->step();  // the tween ends, the tap is released
  }
  expectStill();
}

TEST_F(RedrawTest, ARunningTweenPresentsEveryFrameUntilItEnds) {
  engine->tweens().moveLocal(*screen, {5, 0, 0}, 4 * kStep);
  Presenter p{*engine};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.step()) << "frame " << i;
  expectStill();
}

TEST_F(RedrawTest, AStillScreenSleepsUntilTheNextScheduledCallAtMostTheLongestStep) {
  expectStill();
  EXPECT_DOUBLE_EQ(engine->idleFor(), Engine::kMaxDelta) << "nothing pending";
  controller->invoke("ping", 0.25f);
  engine->step();
  EXPECT_DOUBLE_EQ(engine->idleFor(), 0.25 - kStep);
  // Setting a value to what it already is changes nothing.
  controller->onUpdate = [&](Probe&) {
    screen->setLocalPosition(screen->localPosition());
    screen->setSiblingIndex(screen->siblingIndex());
  };
  Presenter p{*engine};
  p.step();  // the call falls due here
  EXPECT_EQ(p.presents, 1);
  expectStill();
}

TEST_F(RedrawTest, WorkOnTheFrameClockWakesTheLoopAsSoonAsItAsksAndAChangeOutOfSightDoesNot) {
  expectStill();
  struct Case {
    const char* what;
    std::function<void()> ask;
    double dueIn;
  };
  std::vector<Case> cases = {
      {"a sound streaming", [this] { engine->keepRunning(); }, 0.0},
      {"a video playing, its next picture in 30 ms", [this] { engine->keepRunning(0.03); }, 0.03},
      {"two asking: the earlier wins", [this] { engine->keepRunning(0.03); engine->keepRunning(0.01); }, 0.01},
      {"asking for longer than the longest step", [this] { engine->keepRunning(5); }, Engine::kMaxDelta},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller->onUpdate = [&](Probe&) { c.ask(); };
    engine->step();
    EXPECT_FALSE(engine->frameChanged()) << "running is no change to draw";
    EXPECT_DOUBLE_EQ(engine->dueIn(), c.dueIn);
    EXPECT_DOUBLE_EQ(engine->idleFor(), c.dueIn);
  }
  // A frame that changed, but nothing of it is seen (the window found its picture unchanged):
  // the loop sleeps as if it had not changed.
  controller->onUpdate = [this](Probe&) {
    engine->keepRunning(0.03);
    screen->setLocalPosition(screen->localPosition() + Vec3{1, 0, 0});
  };
  engine->step();
  EXPECT_TRUE(engine->frameChanged());
  EXPECT_EQ(engine->idleFor(), 0.0);
  EXPECT_DOUBLE_EQ(engine->dueIn(), 0.03);
  controller->onUpdate = nullptr;
  engine->step();
  expectStill();
}

}  // namespace
