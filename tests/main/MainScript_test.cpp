// The main screen's controller on the authored Main scene: panels, unit and menu buttons, the
// way back from a game, per-book menu layout, and what happens with broken scene data.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/widgets/Button.h"
#include "platform/scene/CanvasRect.h"
#include "platform/draw/FadeGroup.h"
#include "flashcards/FlashCard.h"
#include "platform/scene/Input.h"
#include "platform/widgets/LayoutRow.h"
#include "core/Loader.h"
#include "tests/main/MainTestScene.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiScrollbar.h"
#include "platform/widgets/UiText.h"
#include "media/VideoContainer.h"

namespace {

// Gives "(none)" both for a node with no image and for an image with no sprite, so callers compare
// plain strings without null checks.
std::string spriteName(SceneNode& n) {
  auto* img = n.get<UiImage>();
  return img && img->sprite ? img->sprite->name : std::string("(none)");
}

// Calls the button directly, with no pointer input or frame, so a test can press buttons on panels
// that are still off screen. ASSERT_NE needs a void function and leaves only this helper on
// failure; the calling test goes on.
void click(SceneNode& n) {
  auto* b = n.get<Button>();
  ASSERT_NE(b, nullptr) << n.path() << " is not a button";
  b->click();
}

}  // namespace

using MainScriptTest = MainSceneTest;

// [SECTION] Opening and the unit list

TEST_F(MainScriptTest, OpeningLoadsTheContentAndShowsTheGate) {
  openAndStart();
  EXPECT_TRUE(logged("unitnodes.Count : 12"));
  EXPECT_TRUE(logged("start"));
  // The authored scene resolves every reference and knows every component it names.
  for (const std::string& line : engine().log().lines()) EXPECT_NE(line.rfind("Main: ", 0), 0u) << line;
  EXPECT_TRUE(at(kGate).activeSelf());
  EXPECT_EQ(at(kGate).get<FadeGroup>()->alpha(), 1.0f);
  // Nothing has been pressed yet, so both panels must wait below the screen while the gate is up.
  EXPECT_EQ(y(kUnits), -kHidden);
  EXPECT_EQ(y(kMenu), -kHidden);
}

TEST_F(MainScriptTest, ContentsButtonBringsTheListInAndFadesTheGateOut) {
  openAndStart();
  float topY = y(kTop);
  // Marks the log's length before the click, so that linesSince returns only what the click wrote.
  size_t from = logSize();
  click(at("Gate/contentBtn"));
  // Laid out at once: both panels below the screen, the top bar raised.
  EXPECT_EQ(y(kUnits), -kHidden);
  EXPECT_EQ(y(kMenu), -kHidden);
  EXPECT_EQ(y(kTop), topY + 192);

  std::vector<std::string> expected{"clickContentsButton", "baseSetting"};
  // The logged name has no slash before "img", unlike the sprite name "bookThumb/book4/img1"
  // checked further down; the two strings must not be merged.
  for (int k = 1; k <= 12; ++k) expected.push_back("bookThumb/book4img" + std::to_string(k));
  std::vector<std::string> lines;
  // Lines about missing sprites depend on which pictures the fixture holds, so they are dropped
  // before the exact comparison.
  for (const std::string& l : linesSince(from))
    if (l.rfind("ResourceStore:", 0) != 0) lines.push_back(l);
  EXPECT_EQ(lines, expected);

  // The gate's fade takes 0.2 s: at 0.1 s it is still active, and at 0.25 s it is switched off
  // with alpha 0.
  engine().runFor(0.1);
  EXPECT_TRUE(at(kGate).activeSelf());
  engine().runFor(0.15);
  EXPECT_FALSE(at(kGate).activeSelf());
  EXPECT_EQ(at(kGate).get<FadeGroup>()->alpha(), 0.0f);
  // Brings the total to 1.05 s, by which time the list and the top bar have come to rest.
  engine().runFor(0.8);
  EXPECT_NEAR(y(kUnits), 190, 1e-3);
  EXPECT_FLOAT_EQ(y(kMenu), -kHidden);
  EXPECT_FLOAT_EQ(y(kTop), topY);
  // Nodes count from 0 and pictures from 1, so unit0 shows img1 and unit11 shows img12.
  EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit0/thumb")), "bookThumb/book4/img1");
  EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit11/thumb")), "bookThumb/book4/img12");
}

TEST_F(MainScriptTest, TopBarComesBackWhateverTheTapsOnTheContentsButton) {
  // A second tap lands while the first one's drop is under way or done (the gate fades for
  // 0.2 s, so a quick double tap reaches the button twice). The bar must end where it was
  // authored, not one raise higher and out of sight with the logo in it.
  for (double gap : {0.0, 1.0 / 60, 0.1, 0.19}) {
    // The gaps run from two clicks with no time between them to 0.19 s, just short of the end of
    // the fade. Each pass opens the scene again and reads the authored height before the first
    // click.
    SCOPED_TRACE(gap);
    openAndStart();
    float topY = y(kTop);
    click(at("Gate/contentBtn"));
    engine().runFor(gap);
    click(at("Gate/contentBtn"));
    engine().runFor(1.3);
    EXPECT_FLOAT_EQ(y(kTop), topY);
    EXPECT_NEAR(y(kUnits), 190, 1e-3);
  }
  // Out to the gate by the logo and in again, several times over: the bar still comes to rest in place.
  openAndStart();
  // Read once before the rounds, so a raise left over from any of them would add up and show in
  // the last check.
  float topY = y(kTop);
  for (int round = 0; round < 3; ++round) {
    click(at("Gate/contentBtn"));
    engine().runFor(1.1);
    click(at("Canvas/Top/logo"));
    // Outlasts the gate's entrance of about two seconds, so the next round starts from a gate at
    // rest.
    engine().runFor(2.5);
  }
  click(at("Gate/contentBtn"));
  engine().runFor(1.1);
  EXPECT_FLOAT_EQ(y(kTop), topY);
}

// Thumbnails load one by one: img2 belongs to unit1, which stays empty, while unit2 after it still
// gets img3.
TEST_F(MainScriptTest, MissingThumbnailLeavesItsImageEmptyAndTheRestLoads) {
  openAndStart();
  main().clickContentsButton();
  EXPECT_TRUE(logged("ResourceStore: no sprite \"bookThumb/book4/img2\""));
  EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit1/thumb")), "(none)");
  EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit2/thumb")), "bookThumb/book4/img3");
  engine().runFor(1.1);
  EXPECT_NEAR(y(kUnits), 190, 1e-3);
}

TEST_F(MainScriptTest, HiddenPanelsAreOutOfSight) {
  openAndStart();
  // Every rectangle under a hidden panel lies beyond the 1600-unit screen (top edge at 800).
  auto extent = [](SceneNode& panel, float& lo, float& hi) {
    // Starts the range inside out, so the first edge measured replaces both limits.
    lo = 1e9f, hi = -1e9f;
    // Walks the whole subtree with an explicit stack and does not look at active flags, so
    // switched-off nodes are measured too.
    std::vector<SceneNode*> stack{&panel};
    while (!stack.empty()) {
      SceneNode* n = stack.back();
      stack.pop_back();
      if (auto* r = n->get<CanvasRect>()) {
        // Takes the bottom and top edges in the node's own space and converts each to world space,
        // so parent offsets and scales count.
        for (float cy : {r->localMin().y, r->localMin().y + r->height()}) {
          float wy = n->localToWorld({0, cy, 0}).y;
          lo = std::min(lo, wy), hi = std::max(hi, wy);
        }
      }
      for (auto& c : n->children()) stack.push_back(c.get());
    }
  };
  float lo, hi;
  // The screen spans -800 to 800. A panel moved up must have its lowest edge above 800, and one
  // moved down its highest edge below -800, so one stray child is enough to fail.
  for (float panelY : {kHidden, -kHidden}) {
    for (const char* path : {kUnits, kMenu}) {
      at(path).setLocalPosition({0, panelY, 0});
      extent(at(path), lo, hi);
      if (panelY > 0) EXPECT_GT(lo, 800) << path;
      else EXPECT_LT(hi, -800) << path;
    }
  }
  // The top bar raised by 192 leaves the screen as well.
  at(kTop).setLocalPosition({0, y(kTop) + 192, 0});
  extent(at(kTop), lo, hi);
  // Touching the screen's edge counts as hidden here, unlike the strict comparison for the panels.
  EXPECT_GE(lo, 800);
}

// [SECTION] Unit buttons

struct UnitCase {
  const char* button;  // node to click
  const char* rename;  // name given to it first, or null
  // The number read from the name plus one, as in "unit0" giving 1.
  int unit;
  // Follows the unit's parity: odd units show thumb4, even ones thumb4_1, and 0 counts as even.
  const char* gameThumb;
};

class UnitButtonTest : public MainSceneTest, public ::testing::WithParamInterface<UnitCase> {};

// Follows one click through all its results: the stored unit, the two log lines, the caption, the
// game picture and finally the panels trading places.
TEST_P(UnitButtonTest, NameAfterFourCharactersGivesTheUnit) {
  const UnitCase& c = GetParam();
  openAndStart();
  main().clickContentsButton();
  engine().runFor(1.1);
  SceneNode& button = at(std::string(kUnitContent) + "/" + c.button);
  // The node is looked up by its authored name first, because the path no longer matches after the
  // rename.
  if (c.rename) button.setName(c.rename);
  size_t from = logSize();
  click(button);
  EXPECT_EQ(BookInfo::unitNumber, c.unit);
  // Compares the whole list, so an extra log line fails the test as well.
  EXPECT_EQ(linesSince(from), (std::vector<std::string>{"clickUnitButton", std::to_string(c.unit)}));
  EXPECT_EQ(at(std::string(kMenu) + "/guideUnitTxt").get<UiText>()->text, "Unit " + std::to_string(c.unit));
  EXPECT_EQ(spriteName(at(std::string(kMenu) + "/menu/menu3")), c.gameThumb);
  engine().runFor(1.05);
  EXPECT_FLOAT_EQ(y(kUnits), kHidden);
  EXPECT_FLOAT_EQ(y(kMenu), 125);
}

// The first four characters are skipped whatever they are: "abcd6" leaves "6" and gives 7. Spaces
// around the number are accepted, "unit-1" gives 0, and 2147483646 is the largest number that
// still fits an int after adding one.
INSTANTIATE_TEST_SUITE_P(Names, UnitButtonTest,
                         ::testing::Values(UnitCase{"unit0", nullptr, 1, "thumb/thumb4"},
                                           UnitCase{"unit1", nullptr, 2, "thumb/thumb4_1"},
                                           UnitCase{"unit2", nullptr, 3, "thumb/thumb4"},
                                           UnitCase{"unit11", nullptr, 12, "thumb/thumb4_1"},
                                           UnitCase{"unit6", "abcd6", 7, "thumb/thumb4"},
                                           UnitCase{"unit4", "unit 4 ", 5, "thumb/thumb4"},
                                           UnitCase{"unit5", "unit2147483646", 2147483647, "thumb/thumb4"},
                                           UnitCase{"unit7", "unit-1", 0, "thumb/thumb4_1"}));

// Covers names with no digits, names too short, trailing letters and values outside the int range.
// 2147483647 gets its own message because it can be read, but adding one would overflow.
TEST_F(MainScriptTest, UnitButtonNameWithoutAUsableNumberEndsAfterItsLogLine) {
  struct Case {
    const char* name;
    const char* line;  // part of the second log line
  } cases[] = {{"unitX", "has no number"},
               {"unit", "has no number"},
               {"uni", "has no number"},
               {"unit3b", "has no number"},
               {"", "has no number"},
               {"unit2147483648", "has no number"},
               {"unit-2147483649", "has no number"},
               {"unit2147483647", "has a number too large for a unit"}};
  for (const Case& c : cases) {
    const char* name = c.name;
    SCOPED_TRACE(name);
    openAndStart();
    SceneNode& button = at(std::string(kUnitContent) + "/unit3");
    button.setName(name);
    size_t from = logSize();
    click(button);
    auto lines = linesSince(from);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "clickUnitButton");
    EXPECT_NE(lines[1].find(c.line), std::string::npos) << lines[1];
    // The unit must still be the one in place after opening, so a bad name is rejected before
    // anything is stored.
    EXPECT_EQ(BookInfo::unitNumber, 1);
    engine().runFor(1.1);
    // Waits longer than a panel move takes, so a menu that had started to rise would be seen.
    EXPECT_EQ(y(kMenu), -kHidden);
  }
}

// The way back reverses the unit click: the list comes down from above the screen to 190 while the
// menu drops below it.
TEST_F(MainScriptTest, MoveUnitGoesBackFromTheMenuToTheList) {
  openAndStart();
  main().clickContentsButton();
  engine().runFor(1.1);
  click(at(std::string(kUnitContent) + "/unit3"));
  engine().runFor(1.1);
  size_t from = logSize();
  click(at(std::string(kMenu) + "/backBtn"));
  EXPECT_EQ(linesSince(from), std::vector<std::string>{"1600"});
  engine().runFor(0.5);
  // Half way through, the list must lie strictly between its two ends, which shows that it slides
  // and does not jump.
  EXPECT_GT(y(kUnits), 190);
  EXPECT_LT(y(kUnits), kHidden);
  engine().runFor(0.55);
  EXPECT_NEAR(y(kUnits), 190, 1e-3);
  EXPECT_FLOAT_EQ(y(kMenu), -kHidden);
}

// [SECTION] Menu buttons

TEST_F(MainScriptTest, VideoButtonsOpenTheUnitsVideos) {
  struct Case {
    int k;
    const char* tail;
  };
  // The clicked node is unit2, so the unit is 3 and each path ends in that number, with the folder
  // and file prefix chosen by the menu button.
  for (Case c : {Case{0, "/video/book4/chant/chant3.mp4"}, Case{1, "/video/book4/story/story3.mp4"},
                 Case{2, "/video/book4/song/song3.mp4"}}) {
    SCOPED_TRACE(c.k);
    openAndStart();
    click(at(std::string(kUnitContent) + "/unit2"));
    size_t from = logSize();
    click(at(std::string(kMenu) + "/menu/menu" + std::to_string(c.k)));
    auto lines = linesSince(from);
    // Only the first two lines are fixed; opening the video may log more.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "clickMenuButton");
    EXPECT_EQ(lines[1], std::to_string(c.k));
    auto* video = at("Overlay/videoContainer").get<VideoContainer>();
    EXPECT_EQ(video->videoURL, engine().mediaFolder() + c.tail);
    engine().runFor(1);
    // The video screen is shown and hidden by its scale, so above 0 means open, and exactly 0
    // after closeVideo means closed.
    EXPECT_GT(at("Overlay/videoContainer").localScale().x, 0.0f) << "the video screen opened";
    main().closeVideo();
    engine().runFor(0.1);
    EXPECT_EQ(at("Overlay/videoContainer").localScale().x, 0.0f);
  }
}

TEST_F(MainScriptTest, ThemeButtonOpensTheThemeSong) {
  openAndStart();
  click(at("Canvas/Top/themeBtn"));
  // The theme song's path contains neither book nor unit, so no unit has to be chosen first.
  EXPECT_EQ(at("Overlay/videoContainer").get<VideoContainer>()->videoURL, engine().mediaFolder() + "/video/themeSong.mp4");
}

TEST_F(MainScriptTest, GameButtonLoadsTheGameOfTheUnitsParity) {
  struct Case {
    const char* button;
    const char* scene;
  };
  // Node numbers are one below the unit: unit0 and unit8 are units 1 and 9, odd, and load Game2;
  // unit1 and unit11 are units 2 and 12, even, and load Game1.
  for (Case c : {Case{"unit0", "Game2"}, Case{"unit1", "Game1"}, Case{"unit8", "Game2"}, Case{"unit11", "Game1"}}) {
    SCOPED_TRACE(c.button);
    openAndStart();
    click(at(std::string(kUnitContent) + "/" + c.button));
    click(at(std::string(kMenu) + "/menu/menu3"));
    // The flag is already set before the scene changes; the main scene uses it on return to skip
    // the gate.
    EXPECT_TRUE(BookInfo::actContent);
    engine().step();
    auto& history = engine().sceneHistory();
    // The checks below index from the end: one step must pass through Loading and reach the game,
    // on top of the Main entry from opening.
    ASSERT_GE(history.size(), 3u);
    EXPECT_EQ(history[history.size() - 2], "Loading");
    EXPECT_EQ(history.back(), c.scene);
    EXPECT_EQ(engine().activeSceneName(), c.scene);
  }
}

TEST_F(MainScriptTest, FlashCardButtonOpensTheDeckAndCloseHidesIt) {
  openAndStart();
  auto* deck = at("Overlay/contentTarget/Flashcards").get<FlashCard>();
  ASSERT_FALSE(deck->unitnodes) << "the deck takes the unit list when it opens";
  click(at(std::string(kUnitContent) + "/unit0"));
  click(at(std::string(kMenu) + "/menu/menu4"));
  EXPECT_TRUE(deck->unitnodes);
  // An empty URL shows that the card button did not also take the video path.
  EXPECT_EQ(at("Overlay/videoContainer").get<VideoContainer>()->videoURL, "");
  engine().step();
  EXPECT_EQ(engine().activeSceneName(), "Main");

  // Set to a card other than the first so that the reset to 0 on closing can be seen.
  deck->index = 3;
  main().closeFlashcards();
  engine().runFor(1);
  EXPECT_EQ(deck->index, 0);
  EXPECT_EQ(at("Overlay/contentTarget/Flashcards").localScale().x, 0.0f);
}

TEST_F(MainScriptTest, MenuButtonWithAnotherNumberOnlyLogs) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  // All the characters after the fourth form the number: "menu12" is read as 12 and not as button
  // 1, so it matches no action.
  for (const Case& c : {Case{"menu5", {"clickMenuButton", "5"}}, Case{"menu-1", {"clickMenuButton", "-1"}},
                        Case{"menu12", {"clickMenuButton", "12"}}}) {
    SCOPED_TRACE(c.name);
    openAndStart();
    // The handler needs only a node with a name, so a loose one outside the scene will do.
    SceneNode stray(c.name);
    size_t from = logSize();
    main().clickMenuButton(&stray);
    EXPECT_EQ(linesSince(from), c.lines);
    engine().step();
    EXPECT_EQ(engine().activeSceneName(), "Main");
    EXPECT_FALSE(BookInfo::actContent);
    EXPECT_EQ(at("Overlay/videoContainer").get<VideoContainer>()->videoURL, "");
  }
  openAndStart();
  SceneNode bad("menuX");
  size_t from = logSize();
  main().clickMenuButton(&bad);
  auto lines = linesSince(from);
  ASSERT_EQ(lines.size(), 3u);
  // The raw ending is logged before it is parsed, which is why a bad name gives three lines: the
  // handler, "X" and the complaint.
  EXPECT_EQ(lines[1], "X");
  EXPECT_NE(lines[2].find("has no number"), std::string::npos);
}

// [SECTION] Back from a game

TEST_F(MainScriptTest, TheGamesCloseButtonReopensTheUnitMenuAtOnce) {
  struct Case {
    const char* button;
    int unit;
    const char* game;
    const char* close;
  } cases[] = {{"unit4", 5, "Game2", "Canvas/GameGate/closeBtn"}, {"unit3", 4, "Game1", "Canvas/closeBtn"}};
  // Unit 5 is odd and unit 4 even, so the two passes cover both games, whose close buttons sit at
  // different paths.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    openAndStart();
    // Taken before the contents button raises the bar, so it is the authored height the bar must
    // have after the return.
    float topY = y(kTop);
    main().clickContentsButton();
    engine().runFor(1.1);
    click(at(std::string(kUnitContent) + "/" + c.button));
    engine().runFor(1.1);
    click(at(std::string(kMenu) + "/menu/menu3"));
    engine().step();
    ASSERT_EQ(engine().activeSceneName(), c.game);
    EXPECT_TRUE(BookInfo::actContent);

    // The game's close button is a real tap on its picture.
    engine().runFrames(1);
    // Read only after a frame has run in the game scene, and used as the pointer position for both
    // press and release.
    Vec3 close = at(c.close).position();
    engine().input().pointerDown(0, {close.x, close.y});
    // Press and release are given separate frames, so the input system sees a full tap; the scene
    // change is expected right after the release.
    engine().step();
    engine().input().pointerUp(0, {close.x, close.y});
    engine().step();
    ASSERT_EQ(engine().activeSceneName(), "Main");
    engine().step();  // the main scene's first frame: start calls, then the zero-duration moves land
    // The return uses the flag up. That is why the plain reload at the end of this pass shows the
    // gate again.
    EXPECT_FALSE(BookInfo::actContent);
    // BookInfo keeps the unit across both scene changes, and the reopened menu takes its caption
    // from it.
    EXPECT_EQ(BookInfo::unitNumber, c.unit);
    EXPECT_FALSE(at(kGate).activeSelf());
    EXPECT_EQ(y(kUnits), kHidden);
    EXPECT_EQ(y(kMenu), 125);
    EXPECT_EQ(y(kTop), topY);
    EXPECT_EQ(at(std::string(kMenu) + "/guideUnitTxt").get<UiText>()->text, "Unit " + std::to_string(c.unit));
    EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit0/thumb")), "bookThumb/book4/img1");
    // Nothing moves afterwards.
    engine().runFor(1.5);
    EXPECT_EQ(y(kUnits), kHidden);
    EXPECT_EQ(y(kMenu), 125);
    EXPECT_EQ(y(kTop), topY);

    // A later reload that does not come from the game button shows the gate again.
    Loader::Load(Loader::Scene::Main);
    engine().runFrames(2);
    EXPECT_TRUE(at(kGate).activeSelf());
    EXPECT_EQ(y(kMenu), -kHidden);
  }
}

// [SECTION] Back to the gate

TEST_F(MainScriptTest, LogoShowsTheGateOverTheListAndResetsTheScrollbar) {
  openAndStart();
  main().clickContentsButton();
  engine().runFor(1.1);
  auto* bar = at("Canvas/UnitContainer/scrollbar").get<UiScrollbar>();
  // Any value other than 0 would do; it makes the reset by the logo visible.
  bar->setValue(0.7f);
  float unitsY = y(kUnits);
  click(at("Canvas/Top/logo"));
  EXPECT_TRUE(at(kGate).activeSelf());
  EXPECT_EQ(bar->value(), 0.0f);
  engine().runFor(0.25);
  EXPECT_EQ(at(kGate).get<FadeGroup>()->alpha(), 1.0f);
  EXPECT_EQ(y(kUnits), unitsY) << "the list stays where it was";

  // The contents button then lays the list out again from below the screen.
  main().clickContentsButton();
  // Read before any frame runs: the click itself puts the list back below the screen, although it
  // was resting at 190.
  EXPECT_EQ(y(kUnits), -kHidden);
  engine().runFor(1.1);
  EXPECT_NEAR(y(kUnits), 190, 1e-3);
}

// [SECTION] Books without a chant video

TEST_F(MainScriptTest, MenuRowByBook) {
  // Runs through every book from 0 to 6, so both layouts are checked, including books next to the
  // special ones.
  for (int book = 0; book <= 6; ++book) {
    SCOPED_TRACE(book);
    BookInfo::resetState();
    // Set after the reset and before opening, because the row is checked with no click in between:
    // opening alone must lay it out for this book.
    BookInfo::bookNumber = book;
    openAndStart();
    bool noChant = book == 0 || book == 5 || book == 6;
    EXPECT_EQ(at(std::string(kMenu) + "/menu/menu0").activeSelf(), !noChant);
    float padding = at(std::string(kMenu) + "/menu").get<LayoutRow>()->paddingLeft;
    if (noChant) EXPECT_EQ(padding, -311);
    else EXPECT_NE(padding, -311);
    // Either way the shown buttons sit centred under the caption.
    SceneNode& first = at(std::string(kMenu) + (noChant ? "/menu/menu1" : "/menu/menu0"));
    SceneNode& last = at(std::string(kMenu) + "/menu/menu4");
    // Positions are relative to the row's middle, so a centred row has end buttons at opposite x,
    // such as -300 and 300, which add up to 0. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(first.localPosition().x + last.localPosition().x, 0, 1);
  }
}

// [SECTION] Broken scene data

TEST_F(MainScriptTest, FewerThanTwelveUnitButtonsStopsTheThumbnailsWithALogLine) {
  openAndStart();
  SceneNode& content = at(kUnitContent);
  // The higher index goes first, so child(10) is still the right node whether removal happens at
  // once or at the next step.
  content.child(11)->destroy();
  content.child(10)->destroy();
  engine().step();
  ASSERT_EQ(content.childCount(), 10u);
  size_t from = logSize();
  main().clickContentsButton();
  auto lines = linesSince(from);
  // Ten buttons are left, so the tenth thumbnail is still announced and the eleventh is not.
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "bookThumb/book4img10") != lines.end());
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "bookThumb/book4img11") == lines.end());
  EXPECT_TRUE(loggedContaining("has 10 unit buttons, 12 are needed"));
  engine().runFor(1.1);
  EXPECT_NEAR(y(kUnits), 190, 1e-3) << "the list still comes in";
}

TEST_F(MainScriptTest, UnitButtonWithoutThumbStopsTheThumbnailsThere) {
  openAndStart();
  // The node unit5 is the sixth button, so its line would be img6. Its absence shows that the
  // thumb is looked up before the line is logged.
  at(std::string(kUnitContent) + "/unit5/thumb").setName("picture");
  main().baseSetting();
  EXPECT_TRUE(logged("bookThumb/book4img5"));
  EXPECT_FALSE(logged("bookThumb/book4img6"));
  EXPECT_TRUE(loggedContaining("unit5\" has no \"thumb\""));
  // The loop stops at the bad button and does not skip it, so the later buttons stay empty too.
  EXPECT_EQ(spriteName(at(std::string(kUnitContent) + "/unit6/thumb")), "(none)");
}

// The order inside the click matters: the unit is stored first, so it is 3 here, then the lookup
// of menu3 fails and the panels are never moved.
TEST_F(MainScriptTest, MissingGameButtonEndsTheUnitButtonBeforeTheMenuMoves) {
  openAndStart();
  at(std::string(kMenu) + "/menu/menu3").setName("game");
  click(at(std::string(kUnitContent) + "/unit2"));
  EXPECT_EQ(BookInfo::unitNumber, 3);
  EXPECT_TRUE(loggedContaining("has no \"menu/menu3\""));
  engine().runFor(1.1);
  EXPECT_EQ(y(kMenu), -kHidden);
}

// [SECTION] Exit prompt

TEST_F(MainScriptTest, BackKeyShowsTheExitPromptAndItsButtonsWork) {
  openAndStart();
  SceneNode& prompt = at("AlertCanvas");
  EXPECT_FALSE(prompt.activeSelf());
  // The key is only queued here; the prompt appears during the next step.
  engine().input().keyDown(Key::Escape);
  engine().step();
  EXPECT_TRUE(prompt.activeSelf());
  click(at("AlertCanvas/prompt/noBtn"));
  // Closing takes effect within the click, so the second Escape starts from a hidden prompt again.
  EXPECT_FALSE(prompt.activeSelf());
  engine().input().keyDown(Key::Escape);
  engine().step();
  click(at("AlertCanvas/prompt/yesBtn"));
  // The test only sees the request to quit; the engine keeps running inside the test.
  EXPECT_TRUE(engine().quitRequested());
}

// [SECTION] Audio player

TEST_F(MainScriptTest, AudioPlayerIsMadeToFillTheGateContainer) {
  openAndStart();
  // Announced before the click that causes it, as the player logs this while it is being set up.
  expectLog("AudioContainer.baseSetting: contentContainer is not set");  // the fixture's player template is bare
  click(at("Gate/AudioBtn"));
  SceneNode& holder = at("Overlay/gateContainer");
  ASSERT_EQ(holder.childCount(), 1u);
  SceneNode& player = *holder.child(0);
  EXPECT_EQ(player.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(player.localPosition(), (Vec3{0, 0, 0}));
  Vec2 size = player.get<CanvasRect>()->size();
  // Compared with the holder's own size and not with fixed numbers, so the check holds if the
  // scene's layout changes.
  EXPECT_EQ(size, CanvasRect::sizeOf(holder));
  // No frame has run since the first tap, so the first player is still there and the count reaches
  // 2.
  click(at("Gate/AudioBtn"));
  EXPECT_EQ(holder.childCount(), 2u) << "each tap makes a new player";
  // This fixture's player has no list to hold its rows, so it cannot open: neither stays.
  engine().step();
  EXPECT_EQ(holder.childCount(), 0u);
}
