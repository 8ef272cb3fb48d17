/*
 * Presses the back key in a headless engine and checks when the exit prompt, the Alert node,
 * shows, hides and asks the engine to quit. The prompt's buttons are clicked directly and act at
 * once, while the key takes effect in the next step.
 */
#include "core/AndroidExit.h"

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "tests/core/CoreTestEngine.h"
#include "core/Loader.h"

static void pressBack(Engine& engine) {
  engine.input().keyDown(Key::Escape);
  engine.step();
}

TEST(AndroidExit, BackShowsThePromptOnTheFirstSceneAndNoHidesIt) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  engine->step();
  SceneNode* alert = engine->find("Alert");
  ASSERT_TRUE(alert);
  EXPECT_FALSE(alert->activeSelf());

  pressBack(*engine);
  EXPECT_TRUE(alert->activeSelf());
  pressBack(*engine);  // a second press changes nothing
  EXPECT_TRUE(alert->activeSelf());

  engine->find("Alert/no")->get<Button>()->click();
  EXPECT_FALSE(alert->activeSelf());
  engine->step();
  EXPECT_FALSE(alert->activeSelf());  // the key went down in an earlier frame only

  pressBack(*engine);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_FALSE(engine->quitRequested());
  engine->find("Alert/yes")->get<Button>()->click();
  EXPECT_TRUE(engine->quitRequested());
}

TEST(AndroidExit, BackDoesNothingInAGameScene) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  Loader::Load(Loader::Scene::Game1);
  // The first step carries out the requested switch; the second gives the new scene a frame before
  // the key goes down.
  engine->step();
  engine->step();
  pressBack(*engine);
  EXPECT_FALSE(engine->find("Alert")->activeSelf());
}
