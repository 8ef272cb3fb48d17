// The window's frame beat (app/FrameBeat.h), and what the window loop reads to keep it: in a game,
// frames whose changes go on while nothing seen changed (a cube drifting in from outside the
// view) are still shown on the beat, and under the video screen they are not.

#include <gtest/gtest.h>

#include <chrono>

#include "app/AppRun.h"
#include "app/FrameBeat.h"
#include "app/SceneFrame.h"
#include "app/Script.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/UiRenderer.h"

namespace {

using namespace std::chrono_literals;

TEST(FrameBeat, MotionOutOfSightKeepsTheBeatOnlySoonAfterANewPicture) {
  const auto t0 = FrameBeat::Clock::time_point{} + 1h;
  FrameBeat beat;
  beat.begin(t0);
  EXPECT_FALSE(beat.keepsUnseen(t0)) << "nothing shown yet";
  beat.shown(t0);
  const auto f = FrameBeat::kFrame;
  auto t = t0;
  // The same picture shown again on every beat does not count as new: the beat holds for
  // kUnseenBeat after the last new one, then lets go.
  while (t + f - t0 < FrameBeat::kUnseenBeat) {
    t += f;
    beat.begin(t);
    ASSERT_TRUE(beat.keepsUnseen(t));
    beat.shown(t, /*newPicture=*/false);
  }
  EXPECT_FALSE(beat.keepsUnseen(t0 + FrameBeat::kUnseenBeat));
  beat.begin(t0 + FrameBeat::kUnseenBeat + f);
  beat.shown(t0 + FrameBeat::kUnseenBeat + f);  // something new came into view
  EXPECT_TRUE(beat.keepsUnseen(t0 + FrameBeat::kUnseenBeat + 2 * f));
}

TEST(FrameBeat, ShownFramesKeepTheirSlotsAndAFrameAfterARestStartsAnew) {
  struct Step {
    double begin;    // ms after the first frame began
    bool onBeat;     // expected
    double slotEnd;  // expected, ms
    double shown;    // ms, or < 0: the frame showed nothing
  };
  const double f = 16.667;
  const Step steps[] = {
      {0, false, f, 3},                   // the first frame: shown as soon as drawn, the beat counts from it
      {3.1, true, 3 + f, 3 + f},          // the next starts at once and is shown at its slot's end
      {3 + f + 0.1, true, 3 + 2 * f, 3 + 2 * f + 0.2},  // a present a little late does not move the beat
      {3 + 2 * f + 0.3, true, 3 + 3 * f, 3 + 3 * f + 9},  // a long frame, shown 9 ms late...
      {3 + 3 * f + 9.1, true, 3 + 4 * f, 3 + 5 * f + 1},  // ...shortens the next; one over a frame late...
      {3 + 5 * f + 1.1, false, 3 + 6 * f + 1.1, 3 + 5 * f + 2},  // ...starts the beat anew
      {3 + 5 * f + 2.1, true, 3 + 6 * f + 2, -1},         // shows nothing (all seen is as it was)
      {3 + 6 * f + 2.1, false, 3 + 7 * f + 2.1, -1},      // after it, nothing to keep in step with
      {200, false, 200 + f, 201},                          // a tap after a rest: shown at once
  };
  const auto t0 = FrameBeat::Clock::time_point{} + 1h;
  auto at = [t0](double ms) { return t0 + std::chrono::duration_cast<FrameBeat::Clock::duration>(std::chrono::duration<double, std::milli>(ms)); };
  auto ms = [t0](FrameBeat::Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - t0).count(); };
  FrameBeat beat;
  for (const Step& s : steps) {
    beat.begin(at(s.begin));
    EXPECT_EQ(beat.onBeat(), s.onBeat) << "frame begun at " << s.begin << " ms";
    EXPECT_NEAR(ms(beat.slotEnd()), s.slotEnd, 0.01) << "frame begun at " << s.begin << " ms";
    if (s.shown >= 0) beat.shown(at(s.shown));
  }
}

// The block-stack game of unit 1 to its first drop, and into the story video of unit 3, as the tour goes.
constexpr const char* kToFirstDrop =
    "wait 2.2\ntap Gate/contentBtn\nwait 1.3\ntap Canvas/UnitContainer/scroll/unitContent/unit0\nwait 1.3\n"
    "tap Canvas/MenuContainer/menu/menu3\nwait 0.5\ntap Canvas/GameGate/startBtn\nwait 8.25\nswipe 0 0 0 -700 0.15\n";
constexpr const char* kToVideo =
    "wait 2.2\ntap Gate/contentBtn\nwait 1.3\ntap Canvas/UnitContainer/scroll/unitContent/unit2\nwait 1.3\n"
    "tap Canvas/MenuContainer/menu/menu1\nwait 1.6\ntap Overlay/videoContainer/videoImage\nwait 0.5\n";

TEST(FrameBeat, FramesThatGoOnUnseenAreHiddenOnlyUnderTheVideoScreen) {
  struct Case {
    const char* what;
    const char* script;
    int frames;
    bool hidden;  // expected of every frame that goes on and shows nothing new
  };
  const Case cases[] = {
      {"the block-stack game, the next cube drifting in from outside the view", kToFirstDrop, 200, false},
      {"the story video, the top bar's pulse under it", kToVideo, 120, true},
  };
  RunOptions o;
  o.content = DEMO_CONTENT;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
    ScriptRunner(*engine, nullptr).run(parseScript(c.script));
    Offscreen window(1280, 800, appFontFiles(o.content));
    ASSERT_TRUE(window.ok());
    window.ui().setPartialRedraw(true);
    DrawList list;
    drawSceneFrame(window.ui(), engine->sceneRoot(), engine->config().screenSize, list);
    int unseen = 0, hidden = 0;
    for (int i = 0; i < c.frames; ++i) {
      engine->step();
      if (!engine->frameChanged()) continue;
      const CanvasView view = writeSceneFrame(window.ui(), engine->sceneRoot(), engine->config().screenSize, list);
      if (window.ui().drawIfChanged(list, view) || !engine->frameGoesOn()) continue;
      ++unseen;
      hidden += window.ui().hidesItems(list);
    }
    EXPECT_GT(unseen, 0);
    EXPECT_EQ(hidden, c.hidden ? unseen : 0);
  }
}

}  // namespace
