#include "core/ExitGate.h"

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/UiEvents.h"
#include "tests/core/CoreTestEngine.h"

class ExitGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = makeCoreEngine();
    loadNow(*engine, "Main");
    engine->step();
    engine->input().keyDown(Key::Escape);  // the back key shows the prompt
    engine->step();
  }
  void TearDown() override { ExitGate::setEnabled(false); }

  Vec2 centre(const char* path) {
    Vec2 q[4];
    EXPECT_TRUE(worldQuad(*engine->find(path), q)) << path;
    return (q[0] + q[2]) * 0.5f;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  /// Presses the middle of Yes and holds it for `heldFrames` frames after the press's; returns where.
  Vec2 holdYes(int heldFrames) {
    Vec2 yes = centre("Alert/yes");
    engine->input().pointerDown(0, yes);
    engine->step();
    frames(heldFrames);
    return yes;
  }
  float fillWidth() { return engine->find("Alert/yes/bar/fill")->get<CanvasRect>()->width(); }

  std::unique_ptr<Engine> engine;
};

TEST_F(ExitGateTest, OnlyWithTheGateOnDoesAPressOnYesNeedTwoSeconds) {
  struct Case {
    bool gate;
    int heldFrames;  // frames held after the press's frame, at 60 frames a second
    bool quits;
  };
  const Case cases[] = {
      {false, 0, true}, {false, 119, true}, {false, 150, true},  // off: the release clicks Yes, as it always did
      {true, 0, false}, {true, 60, false},  {true, 119, false},  // on: a tap or a short hold does nothing
      {true, 120, true}, {true, 150, true},                      // two seconds held on Yes quit
  };
  for (const Case& c : cases) {
    SetUp();
    ExitGate::setEnabled(c.gate);
    Vec2 yes = holdYes(c.heldFrames);
    engine->input().pointerUp(0, yes);
    engine->step();
    SCOPED_TRACE(testing::Message() << "gate " << c.gate << ", held " << c.heldFrames << " frames");
    EXPECT_EQ(engine->quitRequested(), c.quits);
    EXPECT_EQ(engine->find("Alert/yes/bar")->activeSelf(), c.gate) << "the bar shows only with the gate on";
  }
}

TEST_F(ExitGateTest, TheFillShowsTheHoldAndGoesBackOnRelease) {
  ExitGate::setEnabled(true);
  Vec2 yes = holdYes(60);
  EXPECT_NEAR(fillWidth(), 150, 1) << "half the hold fills half the bar";
  Vec2 fill[4], bar[4];
  ASSERT_TRUE(worldQuad(*engine->find("Alert/yes/bar/fill"), fill) && worldQuad(*engine->find("Alert/yes/bar"), bar));
  EXPECT_NEAR(fill[0].x, bar[0].x, 0.5f) << "the fill grows from the bar's left end";
  engine->input().pointerUp(0, yes);
  engine->step();
  EXPECT_EQ(fillWidth(), 0);
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(ExitGateTest, AHoldThatSlidesOffYesEndsAndDoesNotQuit) {
  ExitGate::setEnabled(true);
  Vec2 yes = holdYes(90);
  engine->input().pointerMove(0, yes + Vec2{0, 400});
  engine->step();
  engine->input().pointerMove(0, yes);  // back on Yes: the press did not begin there again
  frames(90);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(fillWidth(), 0);
  engine->input().pointerUp(0, yes);
  engine->step();
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(ExitGateTest, TwoFingersOnYesQuitAtOnceAndOneElsewhereDoesNot) {
  ExitGate::setEnabled(true);
  Vec2 yes = centre("Alert/yes");
  engine->input().pointerDown(0, yes);
  engine->input().pointerDown(1, yes + Vec2{600, 0});  // the second finger beside Yes, not on it
  engine->step();
  EXPECT_FALSE(engine->quitRequested());
  engine->input().pointerUp(1, yes + Vec2{600, 0});
  engine->step();
  EXPECT_FALSE(engine->quitRequested());
  engine->input().pointerDown(2, yes + Vec2{40, 0});
  engine->step();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(ExitGateTest, WithTheGateOnNoAndBackBehaveAsWithout) {
  ExitGate::setEnabled(true);
  SceneNode* alert = engine->find("Alert");
  engine->find("Alert/no")->get<Button>()->click();
  EXPECT_FALSE(alert->activeSelf());
  engine->input().keyDown(Key::Escape);
  engine->step();
  EXPECT_TRUE(alert->activeSelf());
  engine->find("Alert/yes")->get<Button>()->click();  // a tap's click
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_TRUE(engine->log().contains("exit prompt: a tap on Yes waits for a grown-up's hold"));
}
