// Random taps, swipes, holds and back presses on the real app and content, headless, for
// thousands of frames, every frame drawn offscreen: whatever a child does, nothing crashes or
// hangs, and the authored scenes load without a fault line. Every scene of the scene list is
// visited in turn (the showcase and the tower too) and played for a while before the child goes
// back to Main.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/base/Random.h"
#include "platform/widgets/UiEvents.h"
#include "platform/media/MediaSystem.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/support/ResidentMemory.h"

namespace {

std::unique_ptr<Engine> startApp(uint64_t seed) {
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = SOAK_CONTENT;
  config.seed = seed;
  auto engine = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 30.0));
  installPlatform(*engine);
  engine->log().setKeepLimit(20000);
  registerAppComponents(engine->registry());
  engine->loadScene(config.buildScenes.front());
  engine->applySceneRequests();
  return engine;
}

// Lines the scene builder writes for authoring faults start with the scene's or template's name.
bool isSceneFault(const std::string& line) {
  for (const char* prefix : {"Main: ", "Loading: ", "Game1: ", "Game2: ", "Showcase: ", "Tower: ", "Prefabs/"})
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

void collectButtons(SceneNode& n, std::vector<SceneNode*>& out) {
  if (!n.activeSelf() || n.destroyed()) return;
  if (n.get<Button>()) out.push_back(&n);
  for (auto& c : n.children()) collectButtons(*c, out);
}

// The centre of a random shown button, or a random point when there is none; half the taps go
// to real buttons so the monkey gets past the first screen.
Vec2 somewhereToTap(Engine& engine, Random& dice) {
  Vec2 anywhere{dice.range(-1280.0f, 1280.0f), dice.range(-800.0f, 800.0f)};
  std::vector<SceneNode*> buttons;
  if (engine.sceneRoot()) collectButtons(*engine.sceneRoot(), buttons);
  Vec2 q[4];
  if (buttons.empty() || dice.range(0, 2) == 0) return anywhere;
  SceneNode* b = buttons[static_cast<size_t>(dice.range(0, static_cast<int>(buttons.size())))];
  if (!worldQuad(*b, q)) return anywhere;
  Vec2 centre = (q[0] + q[2]) * 0.5f;
  // A finger only reaches the screen: buttons moved out of sight are not tapped.
  bool onScreen = centre.x > -1280 && centre.x < 1280 && centre.y > -800 && centre.y < 800;
  return onScreen ? centre : anywhere;
}

}  // namespace

// A scene of the list is opened every kVisitEvery events; any screen but Main is left after
// kStayFrames frames (20 s on the soak's 1/30 s clock: a game round and more).
constexpr int kVisitEvery = 1000;
constexpr int kStayFrames = 600;

class Soak : public ::testing::TestWithParam<uint64_t> {
 protected:
  void TearDown() override { BookInfo::resetState(); }
};

TEST_P(Soak, RandomPlayNeverCrashesOrHangs) {
  Random dice(GetParam());
  auto engine = startApp(GetParam());
  std::vector<std::string> lines;
  // Only fault lines are kept (all of them with SOAK_DUMP), so a long soak's memory shows the app's.
  const bool dump = std::getenv("SOAK_DUMP") != nullptr;
  auto keepLines = [&] {
    for (const std::string& line : engine->log().lines())
      if (dump || isSceneFault(line)) lines.push_back(line);
  };
  int framesAway = 0;
  // What the child sees, drawn as the window draws it (partial redraw) by one renderer for the
  // whole soak, as the app's window outlives a restart of its screens.
  Offscreen screen(640, 400, {std::string(SOAK_CONTENT) + "/fonts/ComicNeue-Bold.otf"});
  ASSERT_TRUE(screen.ok());
  screen.ui().setPartialRedraw(true);
  // The scenes of the list visited in turn, the ones no menu leads to first.
  std::vector<std::string> visits = {"Showcase", "Tower"};
  for (const std::string& scene : engine->config().buildScenes)
    if (scene != "Main" && std::find(visits.begin(), visits.end(), scene) == visits.end()) visits.push_back(scene);
  size_t visit = 0;
  // CI plays a short form; tools/soak.sh sets SOAK_EVENTS for the long one under the sanitizers.
  const char* events = std::getenv("SOAK_EVENTS");
  const int total = events ? std::max(1, std::atoi(events)) : 2500;
  const long startKb = residentKb("VmRSS:");
  for (int frame = 0; frame < total; ++frame) {
    Input& in = engine->input();
    Vec2 p = somewhereToTap(*engine, dice);
    switch (dice.range(0, 12)) {
      case 0:
      case 1:
      case 2:  // a tap: press now, release next frame
        in.pointerDown(0, p);
        engine->step();
        in.pointerUp(0, p);
        break;
      case 3: {  // a swipe over a few frames
        Vec2 q{dice.range(-1280.0f, 1280.0f), p.y};
        in.pointerDown(0, p);
        for (int i = 1; i <= 6; ++i) {
          engine->step();
          in.pointerMove(0, p + (q - p) * (i / 6.0f));
        }
        in.pointerUp(0, q);
        break;
      }
      case 4:
        if (dice.range(0, 8) == 0) in.keyDown(Key::Escape);
        break;
      case 5: {  // a hold long enough for a button to say its name, now and then slid off before the release
        in.pointerDown(0, p);
        for (int i = dice.range(15, 40); i > 0; --i) engine->step();
        Vec2 q = dice.range(0, 3) == 0 ? p + Vec2{dice.range(-600.0f, 600.0f), dice.range(-400.0f, 400.0f)} : p;
        in.pointerMove(0, q);
        engine->step();
        in.pointerUp(0, q);
        break;
      }
      case 6: {  // two fingers: a second press while the first is held, let go in either order
        Vec2 q = somewhereToTap(*engine, dice);
        in.pointerDown(0, p);
        engine->step();
        in.pointerDown(1, q);
        for (int i = dice.range(1, 20); i > 0; --i) engine->step();
        bool firstUpFirst = dice.range(0, 2) == 0;
        in.pointerUp(firstUpFirst ? 0 : 1, firstUpFirst ? p : q);
        engine->step();
        in.pointerUp(firstUpFirst ? 1 : 0, firstUpFirst ? q : p);
        break;
      }
      default:
        break;  // let time pass
    }
    engine->step();
    drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize);
    // Now and then the next scene of the list, whatever is shown.
    if (frame % kVisitEvery == kVisitEvery / 2) engine->loadScene(visits[visit++ % visits.size()]);
    // The game scenes are left by their own close buttons; a child who stays long enough to play
    // gets back to Main.
    framesAway = engine->activeSceneName() == "Main" ? 0 : framesAway + 1;
    if (framesAway > kStayFrames) engine->loadScene("Main");
    // "Yes" on the exit prompt ends the app; now and then the child starts it again anyway.
    if (engine->quitRequested() || frame % 800 == 799) {
      keepLines();
      engine = startApp(GetParam() + static_cast<uint64_t>(frame));
    }
    ASSERT_FALSE(engine->activeSceneName().empty());
  }
  keepLines();
  std::printf("soak seed %llu: %d events, %zu scene visits, resident %ld KB at start, %ld KB at the end, peak %ld KB; "
              "held: %zu pictures (longest side %d), %zu texts, %zu composed pictures\n",
              static_cast<unsigned long long>(GetParam()), total, visit, startKb, residentKb("VmRSS:"), residentKb("VmHWM:"),
              screen.ui().textures().size(), screen.ui().textures().largestSide(), screen.ui().texts().size(),
              screen.ui().composites().size());
  EXPECT_LE(screen.ui().textures().largestSide(), 640);
  for (const std::string& line : lines) EXPECT_FALSE(isSceneFault(line)) << line;
  if (dump)
    for (auto& line : lines) std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 2u, 3u));
