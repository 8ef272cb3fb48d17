#include "platform/av/VideoClock.h"

#include <gtest/gtest.h>

// The picture follows a sound that plays, but a sound that ran on while the process stood still
// is brought back to the picture instead of taking the picture with it.
TEST(VideoClock, FollowsThePlayingSoundButNotItsJumpAfterAStall) {
  struct Case {
    const char* what;
    double clock, dt, sound;
    double expected;
    bool soundMovedBack;
  } cases[] = {
      {"no sound: engine time", 2.0, 1.0 / 60, -1.0, 2.0 + 1.0 / 60, false},
      {"sound a little ahead: follows it", 2.0, 1.0 / 60, 2.03, 2.03, false},
      {"sound behind: the picture waits", 2.0, 1.0 / 60, 1.99, 2.0, false},
      {"stopped 5 s: the sound jumped 4.7 s", 2.0, 1.0 / 3, 6.7, 2.0 + 1.0 / 3, true},
      {"a frame of 0.3 s, the sound with it", 2.0, 0.3, 2.3, 2.3, false},
      {"just past the lead", 2.0, 0.1, 2.0 + 0.1 + VideoClock::kMaxSoundLead + 0.01, 2.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VideoClock clock{c.clock};
    EXPECT_EQ(clock.advance(c.dt, c.sound), c.soundMovedBack);
    EXPECT_NEAR(clock.seconds, c.expected, 1e-9);
  }
}
