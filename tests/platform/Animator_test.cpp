// A loop animation moves its node only when the move shows (about a pixel on screen) and lets the
// window loop sleep until then: over a whole loop the node is never a pixel off the loop's smooth
// course, and the engine steps a few times a second instead of sixty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "PlatformTestSupport.h"
#include "platform/effects/Animator.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/CanvasRect.h"

namespace {

struct LoopCase {
  const char* what;
  float pixelsPerUnit;
  bool rect;  // false: a node without a size on screen
  float pulse, swayDegrees, speed;
  int maxSteps;    // engine steps over one loop, as the window loop takes them
  int minChanges;  // frames that moved the node
};

class AnimatorTest : public EngineTest {
 protected:
  static constexpr float kSize = 160, kPeriod = 2, kFrame = 1.0f / 60;
  struct Run {
    int steps = 0, changes = 0;
    double worstPixels = 0;  // how far what shows was from the loop's course, at any time
  };

  // One loop of the animation (or `seconds` of it), stepped as the window loop steps it: the next step comes when
  // the engine says something is due, and never sooner than a frame.
  Run runLoop(const LoopCase& c, double seconds = 0) {
    loadNow(*engine, "Main");
    auto* clock = new FixedClock(kFrame);
    engine->setClock(std::unique_ptr<Clock>(clock));
    engine->setPixelsPerUnit(c.pixelsPerUnit);
    SceneNode* canvas = engine->sceneRoot()->addChild(std::make_unique<SceneNode>("Canvas"));
    canvas->add<Canvas>();
    SceneNode* button = canvas->addChild(std::make_unique<SceneNode>("button"));
    if (c.rect) button->add<CanvasRect>()->sizeDelta = {kSize, kSize};
    auto* a = button->add<Animator>();
    a->period = kPeriod;
    a->pulse = c.pulse;
    a->swayDegrees = c.swayDegrees;
    a->speed = c.speed;

    const double sizePx = kSize * c.pixelsPerUnit;
    const double radPx = 0.5 * std::hypot(sizePx, sizePx) * c.swayDegrees * kPi / 180;
    auto shownSine = [&] {
      if (c.pulse != 0) return (button->localScale().x - 1.0) / c.pulse;
      double z = std::remainder(button->localEulerAngles().z, 360.0);
      return c.swayDegrees != 0 ? z / c.swayDegrees : 0.0;
    };
    auto pixelsOff = [&](double t, double shown) {
      double sine = std::sin(2 * kPi * c.speed / kPeriod * t);
      return std::max(std::abs(sizePx * c.pulse), std::abs(radPx)) * std::abs(sine - shown);
    };

    Run run;
    const double loop = seconds > 0 ? seconds : kPeriod / std::abs(c.speed);
    double t = 0, shown = 0;
    while (t < loop) {
      // Between two steps the node shows what the last one left.
      for (int i = 1; i <= 16; ++i) run.worstPixels = std::max(run.worstPixels, pixelsOff(t + clock->tick() * i / 16, shown));
      t += clock->tick();
      engine->step();
      ++run.steps;
      run.changes += engine->frameChanged();
      shown = shownSine();
      clock->setStep(std::max(engine->idleFor(), double(kFrame)));
    }
    return run;
  }
};

TEST_F(AnimatorTest, TheNodeMovesByAboutAPixelAndTheEngineSleepsBetweenMoves) {
  // The top bar's theme button: 160 units, 6 %, at speed 0.4 (a 5 s loop), 80 px on a 1280 px
  // window. Stepped at 60 frames a second, one loop would take 300 steps.
  const LoopCase cases[] = {
      {"the theme button on a 1280 px window", 0.5f, true, 0.06f, 0, 0.4f, 45, 15},
      {"on a window as large as the canvas", 1, true, 0.06f, 0, 0.4f, 85, 35},
      {"played backwards", 0.5f, true, 0.06f, 0, -0.4f, 45, 15},
      {"a sway of 5 degrees", 0.5f, true, 0, 5, 0.4f, 45, 15},
      {"a node without a size on screen moves every frame", 0.5f, false, 0.06f, 0, 0.4f, 301, 299},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    Run run = runLoop(c);
    EXPECT_LT(run.worstPixels, 1.1) << "never more than a pixel (and the few ms a wake is rounded to) off its course";
    EXPECT_LE(run.steps, c.maxSteps) << run.changes << " changes";
    EXPECT_GE(run.changes, c.minChanges) << "and it still moves";
  }
}

TEST_F(AnimatorTest, AStoppedLoopAsksForNoFrames) {
  // Only the frame that starts it changes; then the engine sleeps as long as it may at a time.
  Run run = runLoop({"speed 0", 0.5f, true, 0.06f, 0, 0, 0, 0}, 5);
  EXPECT_LE(run.changes, 1);
  EXPECT_LE(run.steps, 5 * 3 + 2);
}

}  // namespace
