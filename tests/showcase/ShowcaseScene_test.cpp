// The authored test scenes run with the app's components and content: the showcase with every
// template of "Prefabs" picked and fired again and again, and the tower of word cubes, load
// without a scene fault and run without a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/BookInfo.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/WorldText.h"
#include "platform/draw/Camera.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "showcase/ChangeFx.h"
#include "tests/showcase/AuthoredScene.h"
#include "tests/support/AppFixture.h"

namespace {

TEST_F(AuthoredScene, ShowcaseFiresEveryTemplateOfThePrefabsFolder) {
  open("Showcase");
  engine().step();
  ChangeFx& fx = *engine().find("Main Camera")->get<ChangeFx>();
  ASSERT_GE(fx.effect.size(), 5u);
  for (const char* name : {"Burst", "Confetti", "Stars", "SparkleRing", "SoftSmoke"})
    EXPECT_NE(std::find(fx.effect.begin(), fx.effect.end(), std::string("Prefabs/") + name), fx.effect.end()) << name;
  Random dice(3);
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 7 == 0) {
      Vec2 at{dice.range(-1200.0f, 1200.0f), dice.range(-700.0f, 700.0f)};
      engine().input().pointerDown(0, at);
      engine().input().pointerUp(0, at);
    }
    if (frame % 23 == 0) fx.nextEf();
    if (frame % 61 == 0) engine().find("Backdrop")->get("SwitchBackground")->call(frame % 2 ? "bright_bg" : "dark_bg");
    engine().step();
  }
  expectNoSceneFault("Showcase");
  // The copies go away on their own: only those of the last 2 s are left.
  int copies = 0;
  for (auto& c : engine().sceneRoot()->children()) copies += c->name() != "Main Camera" && c->name() != "Backdrop" &&
                                                           c->name() != "Glow" && c->name() != "Canvas";
  EXPECT_LE(copies, 10);
}

// Drawn by SDL's software renderer in memory (tests/showcase/ShowcaseGpu_test.cpp: on opengles2).
TEST_F(AuthoredScene, EveryTemplateFiredIsDrawnWithNothingHeldLargerThanTheOutput) {
  Offscreen screen(640, 400, {std::filesystem::path(SHOWCASE_CONTENT) / "fonts" / "ComicNeue-Bold.otf"});
  fireEveryTemplate(screen, 640);
}

TEST_F(AuthoredScene, TowerHasFiftyWordCubesAndThreeBursts) {
  open("Tower");
  engine().runFrames(60);
  expectNoSceneFault("Tower");
  EXPECT_TRUE(engine().log().lines().empty()) << engine().log().lines().front();
  SceneNode* tower = engine().find("cubeContainer");
  ASSERT_EQ(tower->childCount(), 50u);
  for (auto& cube : tower->children()) {
    EXPECT_NE(cube->get<MeshRenderer>(), nullptr);
    EXPECT_FALSE(cube->find("txt")->get<WorldText>()->text.empty());
  }
  for (const char* burst : {"Burst1", "Burst2", "Burst3"}) EXPECT_TRUE(engine().find(burst)->get<ParticleEffect>()->playing());
}

}  // namespace
