// The app's screens played frame by frame into two pictures, one drawing only what changed since
// its last frame (as the window does on SDL's software renderer) and one drawing every frame
// whole: after every frame, every pixel agrees.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppRun.h"
#include "app/Script.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/sdl/PixelCompare.h"

namespace {

// To the flash cards of unit 2, as the tour goes.
#define kToDeck "wait 2.2\ntap Gate/contentBtn\nwait 1.3\ntap Canvas/UnitContainer/scroll/unitContent/unit1\nwait 1.3\n"
// Into the block-stack game of unit 1 and the rhythm game of unit 2, as the tour goes.
#define kToBlockStack                                                                                                  \
  "wait 2.2\ntap Gate/contentBtn\nwait 1.3\ntap Canvas/UnitContainer/scroll/unitContent/unit0\nwait 1.3\n"            \
  "tap Canvas/MenuContainer/menu/menu3\nwait 0.5\ntap Canvas/GameGate/startBtn\n"
#define kToRhythm                                                                                                      \
  "wait 2.2\ntap Gate/contentBtn\nwait 1.3\ntap Canvas/UnitContainer/scroll/unitContent/unit1\nwait 1.3\n"            \
  "tap Canvas/MenuContainer/menu/menu3\nwait 0.3\ntap Canvas/gameGateView/startBtn\n"

TEST(PartialRedraw, TheAppsScreensDrawTheSamePixelsAsWholeFrames) {
  struct Case {
    const char* what;
    const char* script;  // run before the frames compared
    int frames;
    const char* tap;        // tapped at the first compared frame (may be empty)
    double mostDrawn;       // the largest mean share of the output drawn per frame
  };
  const Case cases[] = {
      {"the unit list, its theme button pulsing", "wait 2.5\ntap Gate/contentBtn\nwait 2", 30, "", 0.05},
      {"the unit list rising in over the gate", "wait 2.5", 30, "tap Gate/contentBtn", 1.0},
      {"the audio player, a track playing", "wait 2.5\ntap Gate/AudioBtn\nwait 2.5\n"
       "tap Overlay/gateContainer/mp3Player/Image/list/contentContainer/audioItem0\nwait 1", 30, "", 0.6},
      {"the audio player, a row chosen while playing", "wait 2.5\ntap Gate/AudioBtn\nwait 2.5\n"
       "tap Overlay/gateContainer/mp3Player/Image/list/contentContainer/audioItem0\nwait 1", 30,
       "tap Overlay/gateContainer/mp3Player/Image/list/contentContainer/audioItem3", 1.0},
      {"the flash-card deck opening", kToDeck, 40, "tap Canvas/MenuContainer/menu/menu4", 1.0},
      {"a flash card turning", kToDeck "tap Canvas/MenuContainer/menu/menu4\nwait 2", 30,
       "tap Overlay/contentTarget/Flashcards/rotateBtn", 1.0},
      // The 3D scenes keep the pixels of their sky, backdrop and ground while only what is over them moves.
      {"the block-stack game, a cube drifting over the sky and the ground", kToBlockStack "wait 3", 40, "", 0.1},
      {"the block-stack game, a cube dropped, its burst, the camera rising", kToBlockStack "wait 8.25", 150,
       "swipe 0 0 0 -700 0.15", 1.0},
      {"the rhythm game, word items gliding", kToRhythm "wait 4", 30, "", 0.2},
      {"the showcase, sparks over its backdrop", "scene Showcase\nwait 1", 40, "", 0.15},
      {"the showcase, its backdrop switched", "scene Showcase\ntap Canvas/nextBtn\nwait 2.1", 20, "tap Canvas/brightBtn", 1.0},
  };
  RunOptions o;
  o.content = DEMO_CONTENT;
  for (const Case& c : cases) {
    auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
    ScriptRunner(*engine, nullptr).run(parseScript(c.script));
    Offscreen whole(1280, 800, appFontFiles(o.content)), partial(1280, 800, appFontFiles(o.content));
    ASSERT_TRUE(whole.ok() && partial.ok());
    partial.ui().setPartialRedraw(true);
    double drawn = 0;
    for (int f = 0; f < c.frames; ++f) {
      if (f == 1 && *c.tap) ScriptRunner(*engine, nullptr).run(parseScript(c.tap));
      else engine->step();
      drawSceneFrame(whole, engine->sceneRoot(), engine->config().screenSize);
      drawSceneFrame(partial, engine->sceneRoot(), engine->config().screenSize);
      ASSERT_EQ(differingPixels(whole, partial), 0) << c.what << ", frame " << f;
      const DrawDamage& d = partial.ui().damage();
      double area = 0;
      for (const DrawClip& r : d.rects) area += double(r.area());
      if (f > 0) drawn += d.all ? 1.0 : area / (1280.0 * 800.0);
    }
    EXPECT_LE(drawn / (c.frames - 1), c.mostDrawn) << c.what;
  }
}

}  // namespace
