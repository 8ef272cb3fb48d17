/*
 * Checks how BookInfo turns the level4 content file into its static unit and audio lists, and what
 * those lists hold when the file is missing, broken or without data. Loading Main creates a
 * TestController whose awake calls xmlLoad, so the lists and log lines can be read right after
 * loadNow. Because the state is static, it outlives scenes and engines until resetState, which
 * makeCoreEngine calls.
 */
#include "core/BookInfo.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/core/CoreTestEngine.h"
#include "core/Loader.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

// A content folder of its own in a temp dir, holding the given level4 text (or none).
static fs::path contentWith(const char* name, const std::string* level4) {
  fs::path dir = scratch::fresh(name);
  // An ofstream creates no folders, so without this the content file would silently not be
  // written.
  fs::create_directories(dir / "resources");
  fs::copy(fs::path(CORE_FIXTURES) / "content/scenes", dir / "scenes");
  if (level4) std::ofstream(dir / "resources/level4.xml") << *level4;
  return dir;
}

TEST(BookInfo, FreshLaunchLoadsLevel4AndLogsTheUnitCount) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  EXPECT_TRUE(engine->log().contains("unitnodes.Count : 12"));
  EXPECT_EQ(BookInfo::bookNumber, 4);
  EXPECT_EQ(BookInfo::unitNumber, 1);
  EXPECT_FALSE(BookInfo::actContent);
  // The lists are optionals, so they must be known to be set before the arrows below reach into
  // them.
  ASSERT_TRUE(BookInfo::unitnodes);
  ASSERT_TRUE(BookInfo::audionodes);
  EXPECT_EQ(BookInfo::unitnodes->count(), 12);
  EXPECT_EQ(BookInfo::getInstance(), BookInfo::getInstance());
}

TEST(BookInfo, UnitsAreCountedFromOneAndWordsReadAsWritten) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  using Words = std::vector<std::string>;
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 1), (Words{"cat", "dog", "fish", "bird", "frog", "duck"}));
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 2)->back(), "ice cream");
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 6)->back(), "Teddy bear");
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 12), (Words{"milk", "juice", "cake"}));
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 4), Words{});  // a unit without words
  // Outside 1 to 12 the answer is nullopt, not the empty list of unit 4, so a missing unit can be
  // told from a wordless one.
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 13), std::nullopt);
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 0), std::nullopt);
  EXPECT_EQ(BookInfo::wordsOfUnit(std::nullopt, 1), std::nullopt);
}

TEST(BookInfo, OnlyTheFirstAudioElementCounts) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  ASSERT_EQ(BookInfo::audionodes->count(), 2);
  EXPECT_EQ(BookInfo::audionodes->item(0).innerText(), "10");
}

TEST(BookInfo, MissingContentFileKeepsTheStateAndSaysSo) {
  auto engine = makeCoreEngine(contentWith("missing", nullptr));
  loadNow(*engine, "Main");
  EXPECT_FALSE(BookInfo::unitnodes);
  EXPECT_FALSE(BookInfo::audionodes);
  EXPECT_TRUE(engine->log().contains("xmlLoad: no content file level4"));
  // With position 0, rfind matches at the start of the line alone; npos means that no unit count
  // was logged.
  for (auto& line : engine->log().lines()) EXPECT_EQ(line.rfind("unitnodes.Count", 0), std::string::npos);
}

TEST(BookInfo, MalformedContentFileKeepsTheListsOfTheLastLoad) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  XmlNodeList before = *BookInfo::unitnodes;

  // The data element is never closed, which makes the text malformed.
  std::string broken = "<data><unit><word>cat</word></unit>";
  fs::path dir = contentWith("malformed", &broken);
  // This engine is built by hand because makeCoreEngine would reset BookInfo and wipe the lists
  // that must survive the failed load.
  EngineConfig config;
  config.contentDir = dir;
  Engine second(config);
  registerCoreComponents(second.registry());
  second.registry().add<TestController>("TestController");
  loadNow(second, "Main");

  ASSERT_TRUE(BookInfo::unitnodes);
  EXPECT_EQ(BookInfo::unitnodes->count(), 12);
  EXPECT_EQ(before.item(0).selectNodes("word").item(0).innerText(), "cat");  // still readable
  bool said = false;
  for (auto& line : second.log().lines()) said |= line.rfind("xmlLoad: level4 is not well-formed XML", 0) == 0;
  EXPECT_TRUE(said);
}

TEST(BookInfo, ContentWithoutDataGivesEmptyLists) {
  std::string other = "<book><unit/></book>";
  auto engine = makeCoreEngine(contentWith("nodata", &other));
  loadNow(*engine, "Main");
  // Well-formed XML without a data root sets both lists to empty ones, whereas a missing file
  // leaves them unset.
  ASSERT_TRUE(BookInfo::unitnodes);
  EXPECT_EQ(BookInfo::unitnodes->count(), 0);
  EXPECT_EQ(BookInfo::audionodes->count(), 0);
  EXPECT_TRUE(engine->log().contains("unitnodes.Count : 0"));
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 1), std::nullopt);
}

TEST(BookInfo, StateSurvivesASwitchToAGameAndBack) {
  auto engine = makeCoreEngine();
  loadNow(*engine, "Main");
  BookInfo::getInstance()->setUnitNumber(3);
  BookInfo::getInstance()->setActContent(true);
  Loader::Load(Loader::Scene::Game2);
  // Load only requests the scene; the step makes the switch.
  engine->step();
  EXPECT_EQ(engine->activeSceneName(), "Game2");
  Loader::Load(Loader::Scene::Main);
  engine->step();
  EXPECT_EQ(engine->activeSceneName(), "Main");
  EXPECT_EQ(BookInfo::unitNumber, 3);
  EXPECT_TRUE(BookInfo::actContent);
  // The main scene is created again, so the content file is read again.
  int loads = 0;
  // Each match adds 1: one from the first load of Main and one from the return to it.
  for (auto& line : engine->log().lines()) loads += line == "unitnodes.Count : 12";
  EXPECT_EQ(loads, 2);
}
