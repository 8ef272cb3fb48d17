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
#include "tests/support/AppFixture.h"

namespace {

class AuthoredScene : public AppFixture {
 protected:
  void resetState() override {
    AppFixture::resetState();
    ChangeFx::numSpawned = 0;
  }
  void SetUp() override {
    AppFixture::SetUp();
    startApp(SHOWCASE_CONTENT, 1.0 / 30.0);
  }
  void open(const char* scene) {
    engine().loadScene(scene);
    engine().applySceneRequests();
    ASSERT_EQ(engine().activeSceneName(), scene);
  }
  // Lines the scene builder writes for authoring faults start with the scene's or template's name.
  void expectNoSceneFault(const char* scene) {
    for (const std::string& line : engine().log().lines()) {
      EXPECT_NE(line.rfind(std::string(scene) + ": ", 0), 0u) << line;
      EXPECT_NE(line.rfind("Prefabs/", 0), 0u) << line;
    }
  }};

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

// Every template, effect or not, fired right in front of the camera as the showcase fires it and
// drawn: a user-interface row or card there is far larger than the output, and is drawn as what
// shows of it, with no picture or text held larger than the output.
TEST_F(AuthoredScene, EveryTemplateFiredIsDrawnWithNothingHeldLargerThanTheOutput) {
  open("Showcase");
  engine().step();
  ChangeFx& fx = *engine().find("Main Camera")->get<ChangeFx>();
  ASSERT_EQ(fx.effect.size(), 13u);
  constexpr int W = 640, H = 400;
  Offscreen screen(W, H, {std::filesystem::path(SHOWCASE_CONTENT) / "fonts" / "ComicNeue-Bold.otf"});
  ASSERT_TRUE(screen.ok());
  for (int i = 0; i < int(fx.effect.size()); ++i) {
    ChangeFx::numSpawned = i;
    const Vec3 at = mainCamera(engine())->get<Camera>()->screenToWorldPoint({0, 0, 6});
    ASSERT_NE(fx.fire(at), nullptr) << fx.effect[size_t(i)];
    for (int frame = 0; frame < 10; ++frame) {
      engine().step();
      drawSceneFrame(screen, engine().sceneRoot(), engine().config().screenSize);
      EXPECT_LE(screen.ui().textures().largestSide(), W) << fx.effect[size_t(i)];
      EXPECT_LE(screen.ui().texts().largestSide(), W) << fx.effect[size_t(i)];
    }
    engine().runFrames(90);  // the copy is removed after 2 s
  }
  expectNoSceneFault("Showcase");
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
