// Play: spawning and travel, grading a tap, the current item, life down to the end, bad content.

#include <cmath>

#include "tests/rhythm/RhythmTest.h"

namespace {

using Play = RhythmTest;

int spawnsIn(const std::vector<std::string>& lines) { return static_cast<int>(std::count(lines.begin(), lines.end(), "call")); }

TEST_F(Play, TheUnitsWordsGoOnBothButtonSetsAndTheCountIsLogged) {
  size_t mark = logMark();
  play();
  EXPECT_EQ(count(linesSince(mark), "4"), 1);
  ASSERT_EQ(view->tabText.size(), 4u);
  std::vector<std::string> sorted = view->tabText;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "banana", "ghost", "orange"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(view->buttonContainer->child(i)->find("Text")->get<UiText>()->text, view->tabText[i]);
    EXPECT_EQ(sprite(view->imageButtonContainer->child(i)->find("circle")->child(0)) == "book4/u2/" + view->tabText[i],
              view->tabText[i] != "ghost");  // ghost has no picture: its image stays empty
  }
}

TEST_F(Play, BookNumbersBelowThreeAnswerWithPictures) {
  for (int book : {2, 4}) {
    SCOPED_TRACE(book);
    BookInfo::bookNumber = book;
    loadGame();
    play();
    EXPECT_EQ(view->imageButtonContainer->activeSelf(), book < 3);
    EXPECT_EQ(view->buttonContainer->activeSelf(), book >= 3);
  }
}

TEST_F(Play, FirstItemJustAfterTwoSecondsThenEveryOneAndAHalfToThree) {
  play();
  top->endLife = -1000000;  // misses never end this game
  const double started = engine().time();
  std::vector<double> spawns;
  while (spawns.size() < 25) {
    size_t mark = logMark();
    engine().step();
    if (spawnsIn(linesSince(mark)) == 1) spawns.push_back(engine().time() - started);
  }
  const double frame = 1.0 / 60.0;
  EXPECT_GT(spawns[0], 2.0);
  EXPECT_LE(spawns[0], 2.0 + frame + 1e-6);
  for (size_t i = 1; i < spawns.size(); ++i) {
    EXPECT_GT(spawns[i] - spawns[i - 1], 1.5 - 1e-6) << i;
    EXPECT_LE(spawns[i] - spawns[i - 1], 3.0 + frame + 1e-6) << i;
  }
  ASSERT_GT(view->circleContainer->childCount(), 0u);
  SceneNode* newest = view->circleContainer->child(view->circleContainer->childCount() - 1);
  EXPECT_EQ(newest->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(sprite(newest->find("bg")), "game/gra" + std::to_string(newest->get<TabItemView>()->id));
}

// The canvas is 16 world units wide (1/160 a canvas unit), so 4.5 world units a second are 720
// canvas units: an item glides from the spawn place to the hit zone 2160 units away in 3 s.
TEST_F(Play, AnItemReachesTheHitZoneThreeSecondsAfterItAppears) {
  play();
  while (view->circleContainer->childCount() == 0) engine().step();
  SceneNode* item = view->circleContainer->child(0);
  EXPECT_FLOAT_EQ(item->localPosition().x, 1404 - 12);  // spawned and moved in its first frame
  engine().runFor(3.0 - 1.0 / 60.0);
  EXPECT_NEAR(item->localPosition().x, view->itemCollier->localPosition().x, 0.1);
}

// The zone's trigger (radius 130) meets an item's (radius 100) 230 units before their centres do,
// ahead of the farthest graded distance, 180.
TEST_F(Play, TheHitZoneTriggerMakesAnArrivingItemCurrent) {
  play();
  while (view->circleContainer->childCount() == 0) engine().step();
  SceneNode* item = view->circleContainer->child(0);
  const float zone = view->itemCollier->localPosition().x;
  while (item->localPosition().x - zone >= 230) {
    EXPECT_EQ(view->currentItem.get(), nullptr);
    engine().step();
  }
  engine().step();  // the fixed step after the move finds the overlap
  EXPECT_EQ(view->currentItem.get(), item);
  EXPECT_GT(item->localPosition().x - zone, 180);
  EXPECT_TRUE(view->itemCollier->find("guide")->activeSelf());
  // Leaving the zone reports nothing: the item stays current until the miss line, about 940
  // units (78 frames) farther on, where it is missed and freed at the end of that frame.
  int frames = 0;
  while (view->currentItem.get() == item && frames < 200) {
    engine().step();
    ++frames;
  }
  EXPECT_GE(frames, 75);
  EXPECT_LE(frames, 80);
  EXPECT_EQ(view->currentItem.get(), nullptr);
  EXPECT_EQ(sprite(view->feedTxt), "game/miss");
  EXPECT_EQ(top->currentLife, 351);
}

TEST_F(Play, OnlyItemsAtScaleOneMoveAndEveryItemPastTheMissLineIsMissed) {
  play();
  SceneNode* shrunk = itemAt(0, {900, 0, 0});
  shrunk->setLocalScale({0.5f, 1, 1});
  SceneNode* past = itemAt(1, {0, 0, 0});
  past->setLocalPosition({-1479, 0, 0});
  const Vec3 before = shrunk->localPosition();
  const int life = top->currentLife;
  engine().step();
  EXPECT_EQ(shrunk->localPosition(), before);
  EXPECT_FALSE(inFlight(past));  // -1479 - 12 is below -(2560 / 2) - 200
  EXPECT_EQ(top->currentLife, life - 100);
  EXPECT_EQ(sprite(view->feedTxt), "game/miss");
}

struct GradeCase {
  const char* name;
  Vec3 offset;
  bool rightWord;
  const char* grade;
  int life, points;
  const char* pointsPicture;  // "" when the points picture is left alone
};

TEST_F(Play, ATapIsGradedByTheItemsDistanceFromTheHitZone) {
  const GradeCase cases[] = {
      {"on the zone", {0, 0, 0}, true, "game/perpect", 30, 100, "game/co_100"},
      {"30 away", {30, 0, 0}, true, "game/perpect", 30, 100, "game/co_100"},
      {"30 away in x and y, far in z", {18, -24, 500}, true, "game/perpect", 30, 100, "game/co_100"},
      {"just past 30", {30.5f, 0, 0}, true, "game/great", 10, 60, "game/co_60"},
      {"just short of 80", {-79.9f, 0, 0}, true, "game/great", 10, 60, "game/co_60"},
      {"80 away", {80, 0, 0}, true, "game/good", 0, 30, "game/co_30"},
      {"just short of 180", {0, 179.9f, 0}, true, "game/good", 0, 30, "game/co_30"},
      {"180 away", {180, 0, 0}, true, "game/bad", -100, 0, ""},
      {"far away", {-900, 0, 0}, true, "game/bad", -100, 0, ""},
      {"wrong word on the zone", {0, 0, 0}, false, "game/bad", -100, 0, ""},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    loadGame();
    play();
    top->currentLife = 0;
    view->plus->get<UiImage>()->sprite = nullptr;
    SceneNode* item = itemAt(1, {});
    enter(item);
    ASSERT_EQ(view->currentItem.get(), item);
    place(item, c.offset);
    const std::string word = view->tabText[c.rightWord ? 1 : 2];
    size_t mark = logMark();
    answer(c.rightWord ? 1 : 2);
    auto lines = linesSince(mark);
    // The right word is said, before anything else; a wrong one is not.
    ASSERT_EQ(!lines.empty() && lines[0] == "book4/u2/" + word + ".mp3", c.rightWord);
    EXPECT_EQ(count(lines, "book4/u2/" + view->tabText[2] + ".mp3"), 0);
    EXPECT_EQ(sprite(view->feedTxt), c.grade);
    auto* rect = view->feedTxt->get<CanvasRect>();
    const auto& picture = view->feedTxt->get<UiImage>()->sprite;
    ASSERT_TRUE(picture);
    EXPECT_EQ(rect->size(), (Vec2{float(picture->width), float(picture->height)}));  // its own size
    EXPECT_EQ(top->currentLife, c.life);
    EXPECT_EQ(top->currentScore, c.points);
    EXPECT_EQ(sprite(view->plus), *c.pointsPicture ? c.pointsPicture : "(none)");
    EXPECT_EQ(view->plus->activeSelf(), c.points > 0);
    EXPECT_EQ(view->correctAudioSource->isPlaying(), c.points > 0);
    EXPECT_EQ(view->incorrectAudioSource->isPlaying(), c.points == 0);
    EXPECT_TRUE(item->destroyed());
    // Judged and going at the frame's end: a second tap in the same frame judges nothing.
    const int life = top->currentLife, points = top->currentScore;
    answer(c.rightWord ? 1 : 2);
    EXPECT_EQ(top->currentLife, life);
    EXPECT_EQ(top->currentScore, points);
  }
}

TEST_F(Play, ATapWithoutACurrentItemOnlyPressesTheButton) {
  play();
  SceneNode* button = view->buttonContainer->child(0);
  size_t mark = logMark();
  view->clickWord(button);
  engine().step();
  EXPECT_FLOAT_EQ(button->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(view->graContainer->child(0)->get<UiImage>()->color.a, 1);
  engine().runFor(0.25);
  EXPECT_FLOAT_EQ(button->localScale().x, 1);
  EXPECT_EQ(top->currentLife, 451);
  EXPECT_EQ(top->score->get<UiText>()->text, "0");
  EXPECT_TRUE(linesSince(mark).empty());
}

TEST_F(Play, AnItemThatLeftTheZoneStaysCurrentUntilAMissClearsIt) {
  play();
  top->endLife = -1000000;
  SceneNode* first = itemAt(0, {0, 0, 0});
  enter(first);
  SceneNode* second = itemAt(1, {300, 0, 0});
  enter(second);
  ASSERT_EQ(view->currentItem.get(), second);
  // The first item glides on to the miss line: the current item is cleared though it was the second.
  first->setLocalPosition({-1470, 0, 0});
  engine().step();
  EXPECT_FALSE(inFlight(first));
  EXPECT_EQ(view->currentItem.get(), nullptr);
  EXPECT_FALSE(second->destroyed());
  const int life = top->currentLife;
  answer(1);  // only the press and the highlight
  EXPECT_EQ(top->currentLife, life);
  EXPECT_FALSE(second->destroyed());
}

TEST_F(Play, TenLossesFromFullLifeEndTheGameAndThreeSecondsLaterItStartsAgain) {
  play();
  std::vector<int> lives;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(view->isGamePlaying);
    SceneNode* item = itemAt(0, {0, 0, 0});
    enter(item);
    size_t mark = logMark();
    answer(1);
    lives.push_back(top->currentLife);
    EXPECT_EQ(count(linesSince(mark), "gameOver---------------------------------"), i == 9 ? 1 : 0);
  }
  EXPECT_EQ(lives, (std::vector<int>{351, 251, 151, 51, -49, -149, -249, -349, -449, -451}));
  EXPECT_FALSE(view->isGamePlaying);
  EXPECT_TRUE(view->completeAudioSource->isPlaying());
  EXPECT_EQ(view->resultCircle->find("Text")->get<UiText>()->text, "0");
  EXPECT_TRUE(view->dim->activeSelf());

  // Over: nothing spawns or moves, the result pops in, and the scene reloads after 3 s.
  SceneNode* left = itemAt(2, {500, 0, 0});
  const Vec3 at = left->localPosition();
  size_t mark = logMark();
  engine().runFor(0.6);
  EXPECT_EQ(left->localPosition(), at);
  EXPECT_EQ(spawnsIn(linesSince(mark)), 0);
  EXPECT_EQ(view->resultTxt->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(view->resultCircle->localScale(), (Vec3{1.5f, 1.5f, 1}));
  size_t scenes = engine().sceneHistory().size();
  engine().runFor(2.3);
  ASSERT_EQ(engine().sceneHistory().size(), scenes);
  engine().runFor(0.2);
  ASSERT_EQ(engine().sceneHistory().size(), scenes + 2);
  EXPECT_EQ(engine().sceneHistory().back(), "Game1");
  loadGame();  // the fixture's pointers follow the new scene
  EXPECT_TRUE(shown("Canvas/gameGateView"));
  EXPECT_FALSE(node("Canvas/gameView")->activeSelf());
}

TEST_F(Play, AResultShowsTheFinalScore) {
  play();
  top->currentScore = 160;
  top->currentLife = -351;
  SceneNode* item = itemAt(0, {0, 0, 0});
  enter(item);
  answer(2);
  EXPECT_FALSE(view->isGamePlaying);
  EXPECT_EQ(view->resultCircle->find("Text")->get<UiText>()->text, "160");
}

TEST_F(Play, AMissingPictureOrSoundLeavesItEmptyAndPlayGoesOn) {
  play();
  // Ghost has no picture and no sound; orange has no sound.
  for (const char* word : {"ghost", "orange"}) {
    SCOPED_TRACE(word);
    view->tabText = {word, word, word};
    SceneNode* item = itemAt(0, {0, 0, 0});
    EXPECT_EQ(sprite(item->find("circle/imgTarget")), word == std::string("ghost") ? "(none)" : "book4/u2/orange");
    enter(item);
    place(item, {0, 0, 0});
    answer(0);
    EXPECT_FALSE(view->wordAudioSource->hasClip());
    EXPECT_EQ(sprite(view->feedTxt), "game/perpect");
    EXPECT_TRUE(view->isGamePlaying);
  }
}

struct BadContent {
  const char* name;
  int book, unit;
};

TEST_F(Play, ContentThatCannotBePlayedLeavesTheViewIdleAndTheCloseButtonWorks) {
  const BadContent cases[] = {
      {"no content file", 5, 2},
      {"a unit beyond the file", 4, 9},
      {"a unit of two words", 4, 1},
      {"a unit without words", 4, 3},
  };
  for (const BadContent& c : cases) {
    SCOPED_TRACE(c.name);
    BookInfo::bookNumber = c.book;
    BookInfo::unitNumber = c.unit;
    loadGame();
    size_t mark = logMark();
    tap("Canvas/gameGateView/startBtn");
    EXPECT_FALSE(view->isGamePlaying);
    EXPECT_FALSE(linesSince(mark).empty());  // says why
    engine().runFor(5);
    EXPECT_EQ(view->circleContainer->childCount(), 0u);
    answer(0);  // a tap only presses its button
    EXPECT_EQ(top->currentLife, 451);
    tap("Canvas/closeBtn");
    EXPECT_EQ(engine().activeSceneName(), "Main");
  }
  // Two words fill the first two text buttons and leave the third as authored.
  BookInfo::bookNumber = 4;
  BookInfo::unitNumber = 1;
  loadGame();
  switcher->startGameView();
  auto text = [&](int i) { return view->buttonContainer->child(i)->find("Text")->get<UiText>()->text; };
  EXPECT_EQ(text(0) + " " + text(1), view->tabText[0] + " " + view->tabText[1]);
  EXPECT_EQ(text(2), "");
}

TEST_F(Play, AStalledFrameSpawnsAtMostOneItemAndMovesOneClampedStep) {
  play();
  engine().runFor(2.1);
  ASSERT_EQ(view->circleContainer->childCount(), 1u);
  SceneNode* item = view->circleContainer->child(0);
  const float x = item->localPosition().x;
  clock->setStep(5.0);  // a five-second stall, clamped to a third of a second
  size_t mark = logMark();
  engine().step();
  EXPECT_LE(spawnsIn(linesSince(mark)), 1);
  EXPECT_LE(view->circleContainer->childCount(), 2u);
  EXPECT_NEAR(x - item->localPosition().x, 720.0 / 3.0, 1e-3);
}

}  // namespace
