/*
 * Sends pointer and key events to an Input, frame by frame, and checks the touches, buttons and
 * keys it then reports. Events wait for the next beginFrame, so a test sends its events before
 * that call and reads the state after it. A press and a release of one pointer that come together
 * are spread over two frames, so neither is lost. Pointer 0 is also the one behind Fire1 and
 * pointerHeld.
 */
#include "platform/scene/Input.h"

#include <gtest/gtest.h>

// A missing touch fails the test here but does not stop it, so a phase must still be returned
// without reading through the null pointer.
static TouchPhase phaseOf(const Input& in, int id) {
  const Touch* t = in.touch(id);
  EXPECT_NE(t, nullptr) << "no touch of pointer " << id;
  return t ? t->phase : TouchPhase::Cancelled;
}

TEST(Input, APressAndItsReleaseInOneFrameAreSeenOverTwoFrames) {
  Input in;
  in.pointerDown(0, {10, 20});
  in.pointerUp(0, {10, 20});
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Began);
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Ended);
  EXPECT_TRUE(in.getButtonUp("Fire1"));
  EXPECT_FALSE(in.pointerHeld());
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, AReleaseAndANewPressInOneFrameAreTwoFrames) {
  Input in;
  in.pointerDown(0, {0, 0});
  in.beginFrame();
  in.pointerUp(0, {0, 0});
  in.pointerDown(0, {50, 50});
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Began);
  EXPECT_EQ(in.touch(0)->position, (Vec2{50, 50}));
}

TEST(Input, MovesWithinAFrameAreOneMoveWithTheirSummedDelta) {
  Input in;
  in.pointerDown(0, {0, 0});
  in.beginFrame();
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Stationary);
  // pointerMove takes positions, not steps: from (0, 0) the steps are (10, 0) and (15, 5), which
  // add up to the frame's delta of (25, 5).
  in.pointerMove(0, {10, 0});
  in.pointerMove(0, {25, 5});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Moved);
  EXPECT_EQ(in.touch(0)->delta, (Vec2{25, 5}));
  EXPECT_EQ(in.pointerPosition(), (Vec2{25, 5}));
}

TEST(Input, AnEchoedPressOfAHeldPointerIsNotASecondPress) {
  Input in;
  in.pointerDown(0, {0, 0});
  in.pointerDown(0, {0, 0});
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  // Had the second press been kept waiting, this frame would show it instead of a touch at rest.
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Stationary);
}

TEST(Input, Fire1IsThePrimaryPointerOnly) {
  Input in;
  in.pointerDown(1, {0, 0});
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.getButtonDown("Fire1"));
  EXPECT_FALSE(in.pointerHeld());
  in.pointerDown(0, {5, 5});
  in.beginFrame();
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  EXPECT_TRUE(in.getButton("Fire1"));
  EXPECT_FALSE(in.getButton("Fire2"));
  EXPECT_EQ(in.pointerPosition(), (Vec2{5, 5}));
}

TEST(Input, ACancelledPointerEndsCancelled) {
  Input in;
  in.pointerDown(0, {0, 0});
  in.beginFrame();
  in.pointerCancel(0);
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), TouchPhase::Cancelled);
  EXPECT_FALSE(in.pointerHeld());
}

TEST(Input, AKeyIsDownForExactlyOneFrame) {
  Input in;
  in.keyDown(Key::Escape);
  EXPECT_FALSE(in.getKeyDown(Key::Escape));  // not before the frame starts
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown(Key::Escape));
  EXPECT_FALSE(in.getKeyDown(Key::Return));
  in.beginFrame();
  EXPECT_FALSE(in.getKeyDown(Key::Escape));
}
