// The screens of Game1: gate, how-to pages, game view, and the way back to the main screen.

#include "tests/rhythm/RhythmTest.h"

namespace {

using Screens = RhythmTest;

TEST_F(Screens, OpensOnTheGateWithTheHowtoOnItsFirstPage) {
  EXPECT_TRUE(shown("Canvas/gameGateView"));
  EXPECT_FALSE(node("Canvas/gameView")->activeSelf());
  EXPECT_FALSE(node("Canvas/Howto")->activeSelf());
  EXPECT_TRUE(node("Canvas/Howto/Next")->activeSelf());
  EXPECT_FALSE(node("Canvas/Howto/Prev")->activeSelf());
  EXPECT_TRUE(node("Canvas/Howto/Image/help0")->activeSelf());
  EXPECT_FALSE(node("Canvas/Howto/Image/help1")->activeSelf());
}

TEST_F(Screens, HowtoPagesTurnAndAnArrowOnItsOwnPageChangesNothing) {
  tap("Canvas/gameGateView/howtoBtn");
  EXPECT_TRUE(shown("Canvas/Howto"));
  EXPECT_TRUE(shown("Canvas/gameGateView"));  // the panel opens over the gate
  // Both arrows and both pictures are read together, in the order Next, Prev, help0, help1, so a
  // page that turned only halfway fails the comparison.
  auto page = [&] {
    return std::vector<bool>{node("Canvas/Howto/Next")->activeSelf(), node("Canvas/Howto/Prev")->activeSelf(),
                             node("Canvas/Howto/Image/help0")->activeSelf(), node("Canvas/Howto/Image/help1")->activeSelf()};
  };
  const std::vector<bool> first{true, false, true, false}, second{false, true, false, true};
  // Prev is hidden on the first page, so its handler is called directly; the same goes for
  // clickNext on the second page.
  switcher->clickPrev();
  EXPECT_EQ(page(), first);
  tap("Canvas/Howto/Next");
  EXPECT_EQ(page(), second);
  switcher->clickNext();
  EXPECT_EQ(page(), second);
  tap("Canvas/Howto/Prev");
  EXPECT_EQ(page(), first);
}

TEST_F(Screens, HowtoAlwaysReopensOnItsFirstPage) {
  tap("Canvas/gameGateView/howtoBtn");
  tap("Canvas/Howto/Next");
  // Closed while the second page is showing, so the reopened panel passes only if the page was
  // reset.
  tap("Canvas/Howto/closeBtn");
  EXPECT_FALSE(shown("Canvas/Howto"));
  tap("Canvas/gameGateView/howtoBtn");
  EXPECT_TRUE(node("Canvas/Howto/Image/help0")->activeSelf());
  EXPECT_FALSE(node("Canvas/Howto/Image/help1")->activeSelf());
  EXPECT_TRUE(node("Canvas/Howto/Next")->activeSelf());
}

TEST_F(Screens, StartingTheGameLeavesTheHowtoFlagAsItWas) {
  switcher->startHowtoView();
  switcher->startGameView();
  EXPECT_TRUE(node("Canvas/Howto")->activeSelf());
  EXPECT_FALSE(node("Canvas/gameGateView")->activeSelf());
  EXPECT_TRUE(node("Canvas/gameView")->activeSelf());
  EXPECT_TRUE(view->isGamePlaying);
}

TEST_F(Screens, TheGameViewIsSetUpWhenFirstShownBeforeInit) {
  // Authored at full size; the set-up shrinks the result and hides the dim layer before play.
  switcher->startGameView();
  EXPECT_EQ(node("Canvas/gameView/resultTxt")->localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(node("Canvas/gameView/resultCircle")->localScale(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(node("Canvas/gameView/dim")->activeSelf());
  // The first item waits these two seconds, and 4.5 world units a second is the glide speed; the
  // timings in the play tests rest on both.
  EXPECT_FLOAT_EQ(view->waitingTime, 2);
  EXPECT_FLOAT_EQ(view->speed, 4.5f);
}

// Every screen of the game has a way back to the unit's menu by taps alone.
TEST_F(Screens, TheCloseButtonLeavesForMainFromEveryScreen) {
  struct Case {
    const char* screen;
    std::vector<std::string> taps;
    // Seconds to run before closing; 0 closes at once, and a negative value plays on until the
    // game is over.
    double wait;
  };
  // At 5 s the play case is mid-game: the first item appears just after 2 s and needs 3 s more to
  // reach the hit zone, so it is still in flight.
  const std::vector<Case> cases{
      {"gate", {}, 0},
      {"how-to page 1", {"Canvas/gameGateView/howtoBtn"}, 0},
      {"how-to page 2", {"Canvas/gameGateView/howtoBtn", "Canvas/Howto/Next"}, 0},
      {"play", {"Canvas/gameGateView/startBtn"}, 5},
      {"result", {"Canvas/gameGateView/startBtn"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The previous case ended in Main, so each case needs the game scene again, with top and view
    // pointing into it.
    loadGame();
    for (const std::string& t : c.taps) tap(t);
    if (c.wait > 0) engine().runFor(c.wait);
    if (c.wait < 0) {
      // No one taps in the loop below, so the first item glides past the miss line and its loss of
      // 100 brings life down to endLife.
      top->currentLife = top->endLife + 100;  // one more miss ends the game
      while (view->isGamePlaying) engine().step();
      // Long enough for the result to appear, yet well short of the 3 s after which the scene
      // reloads by itself.
      engine().runFor(0.6);
      ASSERT_TRUE(node("Canvas/gameView/dim")->activeSelf());
    }
    size_t before = engine().sceneHistory().size();
    tap("Canvas/closeBtn");
    const auto& history = engine().sceneHistory();
    // Leaving adds two scenes, Loading and then Main; the assertion stops the test before the
    // lookups below could read past the end.
    ASSERT_EQ(history.size(), before + 2);
    EXPECT_EQ(history[before], "Loading");
    EXPECT_EQ(history[before + 1], "Main");
    EXPECT_EQ(engine().activeSceneName(), "Main");
  }
}

}  // namespace
