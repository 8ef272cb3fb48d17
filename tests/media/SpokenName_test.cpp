#include "platform/media/SpokenName.h"

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/UiEvents.h"
#include "tests/support/AppFixture.h"

// A button that says "play" (names/play is a short clip) and one whose name has no clip, on a
// fixed 1/60 s clock with the sound on the engine clock.
class SpokenNameTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    startEngine(MEDIA_CONTENT, [](ComponentRegistry& r) { registerAppComponents(r); }, 1.0 / 60.0, {"SpokenName"});
    engine().loadScene("SpokenName");
    engine().applySceneRequests();
    engine().step();
    button("playBtn").addListener([this] { ++clicks; });
  }
  Button& button(const char* name) { return *engine().find(std::string("Canvas/") + name)->get<Button>(); }
  SpokenName& spoken(const char* name) { return *engine().find(std::string("Canvas/") + name)->get<SpokenName>(); }
  Vec2 centre(const char* name) {
    Vec2 q[4];
    EXPECT_TRUE(worldQuad(*engine().find(std::string("Canvas/") + name), q));
    return (q[0] + q[2]) * 0.5f;
  }
  /// Presses at `at` and holds still for `frames` frames after the press's frame.
  void hold(Vec2 at, int frames) {
    engine().input().pointerDown(0, at);
    engine().step();
    engine().runFrames(frames);
  }
  void release(Vec2 at) {
    engine().input().pointerUp(0, at);
    engine().step();
  }
  int spokenLines() { return logCount("spoken name : names/play"); }

  int clicks = 0;
};

TEST_F(SpokenNameTest, AHoldSpeaksATapDoesNotAndTheReleaseClicksAsBefore) {
  struct Case {
    int heldFrames;  // at 60 frames a second; the name speaks at 0.6 s (36 frames)
    bool speaks;
  };
  const Case cases[] = {{0, false}, {20, false}, {35, false}, {36, true}, {90, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.heldFrames << " frames");
    int before = spokenLines(), clicksBefore = clicks;
    hold(centre("playBtn"), c.heldFrames);
    EXPECT_EQ(spokenLines() - before, c.speaks ? 1 : 0) << "one line naming the clip, once a press";
    release(centre("playBtn"));
    EXPECT_EQ(clicks - clicksBefore, 1) << "let go on the button: it clicks, hold or not";
    engine().runFor(2);  // the name and its pulse end
    EXPECT_FALSE(spoken("playBtn").speaking());
    EXPECT_EQ(engine().find("Canvas/playBtn")->localScale().x, 1.0f) << "the pulse rests at the scale it had";
  }
}

TEST_F(SpokenNameTest, SpeakingPulsesTheButton) {
  hold(centre("playBtn"), 36);
  EXPECT_EQ(spokenLines(), 1);
  EXPECT_TRUE(spoken("playBtn").speaking());
  EXPECT_TRUE(spoken("playBtn").playing());
  engine().runFrames(12);  // half a pulse on
  EXPECT_GT(engine().find("Canvas/playBtn")->localScale().x, 1.05f);
  release(centre("playBtn"));
  // The click may hide the button's screen, where no update would end the pulse: it ends at the click.
  EXPECT_FALSE(spoken("playBtn").speaking());
  EXPECT_EQ(engine().find("Canvas/playBtn")->localScale().x, 1.0f);
}

TEST_F(SpokenNameTest, SlidOffAfterSpeakingTheReleaseDoesNothing) {
  hold(centre("playBtn"), 40);
  EXPECT_EQ(spokenLines(), 1);
  Vec2 off = centre("playBtn") + Vec2{0, 600};
  engine().input().pointerMove(0, off);
  engine().step();
  release(off);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SpokenNameTest, APressThatWandersOrBeganElsewhereStaysQuiet) {
  Vec2 at = centre("playBtn");
  engine().input().pointerDown(0, at);
  engine().step();
  engine().input().pointerMove(0, at + Vec2{60, 0});  // still on the button, but a drag
  engine().runFrames(60);
  release(at + Vec2{60, 0});
  hold(centre("playBtn") + Vec2{0, 600}, 10);  // pressed off the button, then slid onto it
  engine().input().pointerMove(0, centre("playBtn"));
  engine().runFrames(60);
  release(centre("playBtn"));
  EXPECT_EQ(spokenLines(), 0);
}

TEST_F(SpokenNameTest, ANameWithoutItsClipLogsAndStillPulses) {
  expectLogContaining("names/ghost");
  hold(centre("ghostBtn"), 36);
  EXPECT_TRUE(logged("spoken name : names/ghost"));
  EXPECT_TRUE(spoken("ghostBtn").speaking());
  EXPECT_FALSE(spoken("ghostBtn").playing());
  release(centre("ghostBtn"));
  engine().runFor(1);
  EXPECT_FALSE(spoken("ghostBtn").speaking());
}
