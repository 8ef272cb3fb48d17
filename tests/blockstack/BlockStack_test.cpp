#include "tests/blockstack/BlockStackTestScene.h"

namespace {

struct Shown {
  bool gate, howto, view, next, prev, help0, help1;
  friend bool operator==(const Shown&, const Shown&) = default;
};

}  // namespace

class BlockStackScreens : public BlockStackTest {
 protected:
  Shown shown() {
    auto on = [&](const char* path) { return at(path).activeSelf(); };
    return {on("Canvas/GameGate"), on("Canvas/Howto"), on("Canvas/GameView"), on("Canvas/Howto/Next"),
            on("Canvas/Howto/Prev"), on("Canvas/Howto/Image/help0"), on("Canvas/Howto/Image/help1")};
  }
  static constexpr Shown kGate{true, false, false, true, false, true, false};
  static constexpr Shown kPage1{true, true, false, true, false, true, false};
  static constexpr Shown kPage2{true, true, false, false, true, false, true};
};

TEST_F(BlockStackScreens, TheSceneOpensOnTheGateAndHowToPagesTurnOnlyOneWayEach) {
  open();
  EXPECT_EQ(shown(), kGate);
  stack().startHowtoView();
  EXPECT_EQ(shown(), kPage1);
  stack().clickPrev();  // on the first page already
  EXPECT_EQ(shown(), kPage1);
  stack().clickNext();
  EXPECT_EQ(shown(), kPage2);
  stack().clickNext();  // on the second page already
  EXPECT_EQ(shown(), kPage2);
  stack().startGateView();
  EXPECT_EQ(shown(), kPage2);
  stack().closeHowto();
  stack().startHowtoView();  // always opens on the first page
  EXPECT_EQ(shown(), kPage1);
}

TEST_F(BlockStackScreens, StartingPlayFromTheOpenHowToLeavesItsFlagAndSetsTheViewUpFirst) {
  open();
  stack().startHowtoView();
  stack().startGameView();
  EXPECT_FALSE(at("Canvas/GameGate").activeSelf());
  EXPECT_TRUE(at("Canvas/Howto").activeSelf());
  EXPECT_TRUE(at("Canvas/GameView").activeSelf());
  // The one-time set-up ran on activation, then init() showed the interface and the first cube.
  EXPECT_TRUE(at("Canvas/GameView/gameUI").activeSelf());
  EXPECT_FALSE(at("Canvas/GameView/dim").activeSelf());
  EXPECT_EQ(at("Canvas/GameView/resultTxt").localScale(), (Vec3{0, 0, 0}));
  EXPECT_NE(cube(), nullptr);
}

TEST_F(BlockStackScreens, EveryPanelHasAWayBackByTapsAlone) {
  open();
  stack().startHowtoView();
  engine().step();
  ASSERT_NE(at("Canvas/Howto/closeBtn").get("Button"), nullptr);
  stack().closeHowto();
  EXPECT_EQ(shown(), kGate);
  // The gate's close button and the game view's close button both lead to the main screen.
  for (const char* button : {"Canvas/GameGate/closeBtn", "Canvas/GameView/closeBtn"}) {
    open();
    stack().startGameView();
    engine().step();
    Component* b = at(button).get("Button");
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->call("click")) << button;
    engine().step();
    EXPECT_EQ(engine().activeSceneName(), "Main") << button;
  }
}
