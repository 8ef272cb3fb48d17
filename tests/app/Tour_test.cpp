/*
 * Runs the tour over the fixture scripts and checks what it leaves behind: picture files, notes
 * and log lines. runTour calls back for a new engine per script and draws them all on one
 * Offscreen. BookInfo is static state that outlives an engine, so the tests spoil it before
 * startApp and expect its starting values afterwards.
 */
#include "app/Tour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppRun.h"
#include "core/BookInfo.h"
#include "platform/base/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(APP_FIXTURES) / "content";

RunOptions fixtureOptions() {
  RunOptions o;
  o.content = kContent;
  return o;
}
}  // namespace

// Directory iteration has no guaranteed order, so the sequence has to come from sorting. A folder
// that does not exist gives an empty list.
TEST(Tour, TheScriptsAreTheTextFilesInNameOrder) {
  auto files = tourScripts(kContent / "tour");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename(), "00-first.txt");
  EXPECT_EQ(files[1].filename(), "10-second.txt");
  EXPECT_TRUE(tourScripts(kContent / "no-such-folder").empty());
}

TEST(Tour, EachScriptStartsTheAppAfreshAndNamesItsShots) {
  fs::path out = scratch::dir() / "tour-test";
  std::vector<std::string> notes, log;
  int starts = 0;
  RunOptions o = fixtureOptions();
  auto fresh = [&] {
    ++starts;
    BookInfo::unitNumber = 9;  // whatever the script before left, startApp resets it
    auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
    EXPECT_EQ(BookInfo::unitNumber, 1);
    // Set once startApp has returned, on each new engine; `log` therefore gathers the lines of
    // both scripts, and the counts below span the whole tour.
    engine->log().setSink([&](const std::string& line) { log.push_back(line); });
    return engine;
  };
  Offscreen screen(320, 200, appFontFiles(kContent));
  TourResult r = runTour(kContent / "tour", out, fresh, screen, [&](const std::string& n) { notes.push_back(n); });
  EXPECT_EQ(r.scripts, 2);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(notes, (std::vector<std::string>{"tour: 00-first", "tour: 10-second"}));
  ASSERT_EQ(r.shots.size(), 2u);
  // A picture is named after its script's stem and its shot: 00-first.txt with the shot "start"
  // gives 00-first-start.png.
  EXPECT_EQ(r.shots[0], out / "00-first-start.png");
  EXPECT_EQ(r.shots[1], out / "10-second-start.png");
  for (const auto& f : r.shots) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists(out / "00-first-never.png")) << "the app had quit";
  // std::count matches whole lines, so any change to the wording of a message makes these counts
  // 0.
  EXPECT_EQ(std::count(log.begin(), log.end(), "clickContentsButton"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "script line 3: unknown command \"jump\""), 1);
}

TEST(StartApp, ResetsTheBookStateAndOpensTheFirstScene) {
  BookInfo::unitNumber = 5;
  BookInfo::actContent = true;
  auto engine = startApp(fixtureOptions(), std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
  EXPECT_EQ(BookInfo::unitNumber, 1);
  EXPECT_FALSE(BookInfo::actContent);
  EXPECT_EQ(engine->activeSceneName(), "Main");
}
