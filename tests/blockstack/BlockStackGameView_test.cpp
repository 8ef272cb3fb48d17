/*
 * Plays the block stacking game in a running engine and reads the outcome from the log, the view's
 * status and the scene's nodes. play() starts a game; a cube then drifts leftwards until a swipe
 * drops it or sends it off. A good landing is counted, the camera rises and the next cube comes,
 * while a failed one sets the status to "gameOver", after which the scene is loaded again. The
 * tests often force the cube's word, since a spawn may show another word than the asked one. Much
 * of the timing is checked by running to just before and just after the expected moment.
 */
#include <algorithm>
#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "tests/blockstack/BlockStackTestScene.h"

class BlockStackPlay : public BlockStackTest {
 public:
  // Needs a current cube, as nothing here checks for null, and refers to another cube after each
  // spawn.
  CubeItem& item() { return *cube()->get<CubeItem>(); }
  /// Makes the current cube show the asked word, runs frames until it is over the tower's centre
  /// line, then drops it: a good drop, as a child who matches picture and word makes it.
  void dropWhenCentred() {
    // The cap of 600 frames, 10 s at 60 a second, ends the wait if the cube never reaches the
    // centre. swipeAct is called directly, so the limits on a swipe's time and length play no
    // part.
    item().setText(view().currentWord);
    for (int i = 0; i < 600 && cube() && cube()->position().x > 0.03f; ++i) engine().step();
    view().swipeAct("down");
  }
  /// Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool runUntil(F done, double seconds) {
    // `done` is tested before each step and once more after the last, so a condition met by the
    // final frame still counts.
    for (double end = engine().time() + seconds; engine().time() < end; engine().step())
      if (done()) return true;
    return done();
  }
  // Brings the cube to judgement without a real landing. Being kinematic, it is not moved by
  // gravity, so the tilt or height a test arranged is still there when the next step judges it.
  void restInTheAir() {
    view().changeStatus();
    body()->isKinematic = true;  // at rest where it is
  }
};

// [Swipes]

TEST_F(BlockStackPlay, SwipesAreMeasuredInScreenWidthsWithTheirEdgesIncluded) {
  // At 60 frames a second 30 frames are exactly 0.5 s and 31 are just over it. Distances are
  // multiplied by kWidth below, so 0.17 means 17 % of the screen's width.
  struct Case {
    const char* what;
    int frames;
    Vec2 by;  // screen widths
    const char* line;
  } cases[] = {
      {"exactly 0.5 s and exactly 0.17 down", 30, {0, -0.17f}, "swipeAct : down"},
      {"longer than 0.5 s", 31, {0, -0.5f}, nullptr},
      {"shorter than 0.17", 10, {0, -0.168f}, nullptr},
      {"to the left", 10, {-0.3f, 0.05f}, "swipeAct : left"},
      {"diagonal |dx| = |dy| counts as vertical", 10, {-0.2f, -0.2f}, "swipeAct : down"},
      {"to the right does nothing", 10, {0.3f, 0}, nullptr},
      {"upwards does nothing", 10, {0, 0.3f}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play();
    swipe({0, 200}, c.by * kWidth, c.frames);
    EXPECT_EQ(count("swipeAct : down") + count("swipeAct : left"), c.line ? 1 : 0);
    if (c.line) {
      EXPECT_TRUE(logged(c.line));
    }
    // Only a swipe that was acted on sets the flag; a refused one leaves the cube open to another
    // try.
    EXPECT_EQ(view().touchFlag, c.line != nullptr);
  }
}

TEST_F(BlockStackPlay, OneSwipeIsTakenPerCubeButRightAndUpLeaveItSwipeable) {
  play();
  swipe({0, 200}, {0.3f * kWidth, 0}, 10);
  swipe({0, 200}, {0, 0.3f * kWidth}, 10);
  swipe({0, 200}, {-0.3f * kWidth, 0}, 10);
  EXPECT_EQ(count("swipeAct : left"), 1);
  EXPECT_EQ(view().speed, BlockStackGameView::kPassSpeed);
  swipe({0, 200}, {0, -0.3f * kWidth}, 10);  // a second swipe on the same cube
  EXPECT_EQ(count("swipeAct : down"), 0);
}

// [Words]

TEST_F(BlockStackPlay, ACubeWithAnotherWordIsAlwaysFollowedByTheAskedWord) {
  play();
  int passes = 0;
  // The cube that play() brought may already show another word, so the rule has to hold from the
  // first spawn in the loop.
  bool mustShowAsked = view().passFlag;
  for (int i = 0; i < 60; ++i) {
    view().addCube();
    if (mustShowAsked) {
      EXPECT_EQ(item().getText(), view().currentWord) << "spawn " << i;
    }
    // passFlag is set only when this spawn was free to choose and chose another word. The next
    // cube must then show the asked word, which clears the flag, so at most 30 of the 60 spawns
    // can be passes.
    EXPECT_EQ(view().passFlag, !mustShowAsked && item().getText() != view().currentWord);
    mustShowAsked = view().passFlag;
    passes += mustShowAsked;
  }
  EXPECT_GT(passes, 5) << "the seed should show other words now and then";
}

TEST_F(BlockStackPlay, EachSpawnAsksByPictureAndSoundAndPopsTheQuestion) {
  play();
  auto* picture = at("Canvas/GameView/gameUI/question/circle/img").get<UiImage>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_NE(picture->sprite->file.filename().string().find(view().currentWord), std::string::npos);
  // Gives the question's pop time to finish before its final scale is compared.
  engine().runFor(0.6);
  EXPECT_EQ(at("Canvas/GameView/gameUI/question").localScale(), (Vec3{1.2f, 1.2f, 0}));
  EXPECT_EQ(at("Canvas/GameView/gameUI/score/Text").get<UiText>()->text, "0");
}

// [Judgement]

TEST_F(BlockStackPlay, LandingsAreJudgedInOrderAndTheFirstFailureEndsTheGame) {
  // The first case is both on the ground and tilted by 5 degrees, so its line shows that the
  // ground is judged before the tilt.
  struct Case {
    const char* what;
    void (*arrange)(BlockStackPlay&);
    const char* line;
  } cases[] = {
      {"ground before tilt", [](BlockStackPlay& t) { t.view().groundFlag = true; t.cube()->setLocalEulerAngles({0, 0, 5}); }, "그라운드"},
      {"tilt", [](BlockStackPlay& t) { t.cube()->setLocalEulerAngles({0, 0, 5}); }, "로테이션 적용"},
      {"lower than the previous", [](BlockStackPlay& t) {
         // The current cube has to be fetched before addCube() replaces it. Lifting it to 8 then
         // puts the new cube below its predecessor.
         SceneNode* first = t.cube();
         t.view().addCube();
         first->setLocalPosition({0, 8, 0});
       }, "이전블럭보다 내려감"},
      {"wrong word", [](BlockStackPlay& t) { t.item().setText(t.view().currentWord + "x"); }, "답틀림"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play();
    c.arrange(*this);
    restInTheAir();
    engine().step();
    const auto& lines = engine().log().lines();
    auto stopped = std::find(lines.begin(), lines.end(), "멈춤");
    ASSERT_NE(stopped, lines.end());
    // Makes sure there is a second line after the stop line before it is read.
    ASSERT_LT(stopped + 2, lines.end());
    EXPECT_EQ(*(stopped + 2), c.line) << "after the line of the cube's tilt, " << *(stopped + 1);
    EXPECT_EQ(count("멈춤"), 1);
    EXPECT_EQ(view().Cubestatus(), "gameOver");
  }
}

TEST_F(BlockStackPlay, AGoodDropCountsAfterATenthAndTheCameraRisesOneUnit) {
  play();
  dropWhenCentred();
  ASSERT_TRUE(runUntil([&] { return view().Cubestatus() == "move"; }, 2)) << logText();
  EXPECT_TRUE(logged("groundCollideHandler : Footing"));
  EXPECT_EQ(view().blockIndex, 0);
  // 0.08 s and then 0.04 s more enclose the tenth of a second: not counted at 0.08, counted by
  // 0.12.
  engine().runFor(0.08);
  EXPECT_EQ(view().blockIndex, 0);
  engine().runFor(0.04);
  EXPECT_EQ(view().blockIndex, 1);
  EXPECT_EQ(at("Canvas/GameView/gameUI/score/Text").get<UiText>()->text, "1");
  EXPECT_TRUE(logged("blockIndex move : 1"));
  // Kept now, because cube() gives the next cube once the camera is up.
  SceneNode* first = cube();
  engine().runFor(1.05);
  EXPECT_FLOAT_EQ(mainCamera(engine())->localPosition().y, 1);
  ASSERT_NE(cube(), first) << "the next cube comes when the camera is up";
  EXPECT_FLOAT_EQ(cube()->localPosition().y, 3);
  EXPECT_EQ(view().oldCube.get(), first);
  EXPECT_TRUE(first->get<Rigidbody>()->isKinematic);
}

TEST_F(BlockStackPlay, FiftyGoodDropsStandUprightEachHigherAndEndTheGameAtFifty) {
  play();
  float last = -1e9f;
  for (int block = 1; block <= 50; ++block) {
    SCOPED_TRACE(block);
    dropWhenCentred();
    // The drop does not replace the current cube at once, so this is still the one that was
    // dropped.
    SceneNode* dropped = cube();
    // Waiting for either outcome lets a failed drop be reported at once, not as a timeout.
    ASSERT_TRUE(runUntil([&] { return view().blockIndex == block || view().Cubestatus() == "gameOver"; }, 3));
    ASSERT_NE(view().Cubestatus(), "gameOver") << "the drop failed";
    EXPECT_LE(std::abs(dropped->rotation().z), BlockStackGameView::kTiltLimit);
    EXPECT_GT(dropped->position().y, last);
    last = dropped->position().y;
    // After the fiftieth block no next cube comes, so waiting for one would fail.
    if (block < 50) {
      ASSERT_TRUE(runUntil([&] { return cube() != dropped; }, 2));
    }
  }
  EXPECT_EQ(at("Canvas/GameView/gameUI/score/Text").get<UiText>()->text, "50");
  // The end must come between 0.45 s and 0.55 s after the fiftieth block is counted.
  engine().runFor(0.45);
  EXPECT_NE(view().Cubestatus(), "gameOver");
  engine().runFor(0.1);
  EXPECT_EQ(view().Cubestatus(), "gameOver");
  EXPECT_EQ(at("Canvas/GameView/resultCircle/Text").get<UiText>()->text, "50");
  engine().runFor(1);
  EXPECT_EQ(at("World/cubeContainer").childCount(), 50u) << "no further cube comes";
}

TEST_F(BlockStackPlay, TheAskedWordsCubeSentOffLeftEndsTheGameWhenItLeavesTheView) {
  play();
  item().setText(view().currentWord);
  view().swipeAct("left");
  ASSERT_TRUE(runUntil([&] { return view().Cubestatus() == "gameOver"; }, 1));
  EXPECT_TRUE(logged("답틀림"));
  EXPECT_TRUE(at("Canvas/GameView/dim").activeSelf());
  engine().runFor(3.1);
  EXPECT_EQ(engine().activeSceneName(), "Game2");
  EXPECT_TRUE(at("Canvas/GameGate").activeSelf()) << "the scene started over at its gate";
}

TEST_F(BlockStackPlay, AfterTheAskedWordDriftsOffOneMoreSwipeIsTakenDuringTheResult) {
  play();
  item().setText(view().currentWord);
  // The view decided this flag at spawn for the word the cube had then; it is cleared to fit the
  // word just forced on it.
  view().passFlag = false;
  // Without a swipe the cube only drifts, hence up to 8 s here against 1 s after a swipe to the
  // left.
  ASSERT_TRUE(runUntil([&] { return view().Cubestatus() == "gameOver"; }, 8));
  engine().step();  // the cube is gone now
  swipe({0, 200}, {0, -0.3f * kWidth}, 10);
  EXPECT_TRUE(logged("swipeAct : down"));
  swipe({0, 200}, {-0.3f * kWidth, 0}, 10);
  EXPECT_FALSE(logged("swipeAct : left"));
  EXPECT_EQ(engine().activeSceneName(), "Game2");
  engine().runFor(0.6);
  EXPECT_EQ(view().Cubestatus(), "gameOver") << "the swipe's drop does not come back from the result";
}

TEST_F(BlockStackPlay, TheEndComesOnceAndGoesOnWithoutItsSoundOrBadge) {
  play();
  view().completeAudioSource = nullptr;
  view().resultCircle = nullptr;
  // Marked after the two references are cleared, so that only lines from the calls below are
  // compared.
  size_t mark = logSize();
  view().cubeHandler();
  view().cubeHandler();  // called by name once more: the result is shown already
  EXPECT_EQ(linesSince(mark), (Lines{"BlockStackGameView.cubeHandler: completeAudioSource is not set",
                                     "BlockStackGameView.cubeHandler: resultCircle is not set"}));
  EXPECT_TRUE(at("Canvas/GameView/dim").activeSelf());
  size_t scenes = engine().sceneHistory().size();
  engine().runFor(3.1);
  EXPECT_EQ(engine().sceneHistory().size(), scenes + 2) << "one reload, through the Loading scene";
  EXPECT_EQ(engine().activeSceneName(), "Game2");
}

TEST_F(BlockStackPlay, ADroppedCubeThatMissesEverythingStopsAndEndsTheGameAsAGroundTouch) {
  play();
  // With nothing left to land on, no collision can end the fall; the game has to stop the cube by
  // itself.
  at("World/Ground").destroy();
  at("World/Footing").destroy();
  engine().step();
  view().swipeAct("down");
  ASSERT_TRUE(runUntil([&] { return view().Cubestatus() == "gameOver"; }, 5));
  EXPECT_TRUE(logged("그라운드"));
}

// [Bad content]

TEST_F(BlockStackPlay, ContentThatAsksNothingBringsNoCubeAndTheCloseButtonStillLeads) {
  struct Case {
    const char* what;
    int unit;
    // Two levels tell three cases apart: an empty outer value leaves the content file as it is, an
    // empty inner one means there is no file, and a string is the file's text.
    std::optional<std::optional<std::string>> level;
    bool interface;
    const char* line;
  } cases[] = {
      {"no content file", 1, std::optional<std::string>{}, false, "BlockStackGameView.LoadXml: no content file level4"},
      {"a unit beyond the list", 99, std::nullopt, true, "BlockStackGameView.startMotion: the content file has no unit 99"},
      {"a unit without words", 1, std::optional<std::string>{"<data><unit></unit><audio>1</audio></data>"}, true,
       "BlockStackGameView.startMotion: unit 1 lists no word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.unit, c.level);
    EXPECT_TRUE(logged(c.line));
    expectLog("xmlLoad: no content file level4");  // the main screen, reached by the close button
    engine().runFor(1);
    EXPECT_EQ(cube(), nullptr);
    EXPECT_EQ(at("World/cubeContainer").childCount(), 0u);
    // The interface stays hidden only when the file is absent; with a file that asks nothing it is
    // shown, without a cube.
    EXPECT_EQ(at("Canvas/GameView/gameUI").activeSelf(), c.interface);
    swipe({0, 200}, {0, -0.3f * kWidth}, 10);  // nothing to drop: no crash
    view().clickClose();
    engine().step();
    EXPECT_EQ(engine().activeSceneName(), "Main");
  }
}
