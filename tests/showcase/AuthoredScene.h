#pragma once
// The authored test scenes (Showcase, Tower) run with the app's components and content, and the
// showcase's templates fired and drawn on a shot screen of either render path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/SceneFrame.h"
#include "platform/draw/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/ShotScreen.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "showcase/ChangeFx.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ResidentMemory.h"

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
  }

  /// The most the peak memory may grow while every template is fired and drawn. It grows by some
  /// 15 MB drawn in memory and 25 MB on opengles2 (Mesa's own buffers), 40 and 130 MB under the
  /// sanitizers (freed memory held in quarantine); a template's row loaded or drawn at the size it
  /// is seen at took gigabytes.
  static constexpr long kMostGrowthMb = 400;

  /// Every template of the showcase, effect or not, fired right in front of the camera as the
  /// showcase fires it and drawn on `screen` (its output `side` pixels at its longest) for ten
  /// frames, each then shown by `show`: a user-interface row or card there is far larger than the
  /// output, and is drawn as what shows of it, with no picture or text held larger than the output
  /// and the process's peak memory grown by no more than kMostGrowthMb.
  void fireEveryTemplate(ShotScreen& screen, int side, const std::function<void()>& show = {}) {
    open("Showcase");
    engine().step();
    ChangeFx& fx = *engine().find("Main Camera")->get<ChangeFx>();
    ASSERT_EQ(fx.effect.size(), 13u);
    ASSERT_TRUE(screen.ok());
    DrawList frame;
    const long startKb = residentKb("VmRSS:");
    for (int i = 0; i < int(fx.effect.size()); ++i) {
      ChangeFx::numSpawned = i;
      const Vec3 at = mainCamera(engine())->get<Camera>()->screenToWorldPoint({0, 0, 6});
      ASSERT_NE(fx.fire(at), nullptr) << fx.effect[size_t(i)];
      for (int f = 0; f < 10; ++f) {
        engine().step();
        drawSceneFrame(screen, engine().sceneRoot(), engine().config().screenSize, frame);
        if (show) show();
        EXPECT_LE(screen.ui().textures().largestSide(), side) << fx.effect[size_t(i)];
        EXPECT_LE(screen.ui().texts().largestSide(), side) << fx.effect[size_t(i)];
      }
      engine().runFrames(90);  // the copy is removed after 2 s
    }
    const long grownMb = (residentKb("VmHWM:") - startKb) / 1024;
    std::printf("13 templates fired and drawn: peak memory %ld MB over the %ld MB at the start\n", grownMb, startKb / 1024);
    EXPECT_LE(grownMb, kMostGrowthMb);
    expectNoSceneFault("Showcase");
  }
};
