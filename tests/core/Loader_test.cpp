/*
 * Checks that Loader::Load() queues a switch which engine.step() carries out after the frame, by
 * way of Loading. loadNow() applies its request at once and sets up the starting scene. A name
 * outside the scene list leaves the current scene in place and is reported in the log.
 */
#include "core/Loader.h"

#include <gtest/gtest.h>

#include "tests/core/CoreTestEngine.h"

TEST(Loader, EverySwitchPassesThroughLoading) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  Loader::Load(Loader::Scene::Game2);
  EXPECT_EQ(engine->activeSceneName(), "Main");  // carried out after the frame
  engine->step();
  EXPECT_EQ(engine->activeSceneName(), "Game2");
  EXPECT_EQ(engine->sceneHistory(), (std::vector<std::string>{"Main", "Loading", "Game2"}));
}

TEST(Loader, SceneNamesFollowTheEnumeration) {
  EXPECT_STREQ(Loader::nameOf(Loader::Scene::Loading), "Loading");
  EXPECT_STREQ(Loader::nameOf(Loader::Scene::Main), "Main");
  EXPECT_STREQ(Loader::nameOf(Loader::Scene::Game1), "Game1");
  EXPECT_STREQ(Loader::nameOf(Loader::Scene::Game2), "Game2");
  EXPECT_EQ(static_cast<int>(Loader::Scene::Game2), 3);
}

TEST(Loader, AnUnknownSceneIsRefusedAndTheCurrentSceneStays) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  engine->loadScene("Nowhere");
  engine->step();
  EXPECT_EQ(engine->activeSceneName(), "Main");
  EXPECT_TRUE(engine->log().contains("Scene \"Nowhere\" cannot be loaded: it is not in the scene list"));
}

TEST(Loader, MainStandsFirstInTheSceneList) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  EXPECT_EQ(engine->activeSceneBuildIndex(), 0);
  Loader::Load(Loader::Scene::Game1);
  engine->step();
  EXPECT_EQ(engine->activeSceneBuildIndex(), 2);
}

TEST(Loader, AButtonLoadsTheSceneOfItsNameAndRefusesOthersWithOneLine) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Game1");
  Loader loader;
  struct Case {
    const char* name;
    const char* scene;  // what remains after the frame
  } cases[] = {{"Main", "Main"}, {"Game2", "Game2"}, {"main", "Game2"}, {"", "Game2"}, {"Nowhere", "Game2"}};
  // The cases share one engine and run in order, so a refused name keeps the scene of the case
  // before it: main, the empty name and Nowhere all stay on Game2. Names are case-sensitive.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = engine->log().lines().size();
    loader.loadByName(c.name);
    engine->step();
    EXPECT_EQ(engine->activeSceneName(), c.scene);
    // An accepted name may log more as its scene loads, such as the unit count of Main, so the
    // count of one line is checked for refused names alone.
    if (Loader::sceneNamed(c.name)) continue;
    ASSERT_EQ(engine->log().lines().size(), before + 1);
    EXPECT_EQ(engine->log().lines().back(), std::string("Loader.loadByName: no scene named \"") + c.name + "\" in the scene list");
  }
}
