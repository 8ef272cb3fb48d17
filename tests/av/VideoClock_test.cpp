#include "platform/av/VideoClock.h"

#include <gtest/gtest.h>

#include <cmath>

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
      {"the sound's time not moved on yet: engine time", 2.0, 1.0 / 60, 2.0, 2.0 + 1.0 / 60, false},
      {"engine time at most a sound step past the sound", 2.0, 0.1, 2.0, 2.0 + VideoClock::kSoundStep, false},
      {"sound well behind: the picture waits", 2.0, 1.0 / 60, 1.9, 2.0, false},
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

// The sound's time moves in the mixer's steps of 1024 frames at 44.1 kHz; the loop wakes at
// uneven times, mostly when a picture is due. The picture clock keeps the real time then (a
// picture is taken when due, not up to a step later), and when the sound plays a little slow it
// stays within a sound step of it.
TEST(VideoClock, KeepsTimeBetweenTheSoundsStepsAndStaysNearASlowSound) {
  const double mixStep = 1024.0 / 44100;
  const double waits[] = {0.0168, 0.0232, 0.001, 0.040, 0.0031, 0.0125};
  for (double speed : {1.0, 0.99}) {
    SCOPED_TRACE(speed);
    VideoClock clock{0.0};
    double real = 0, worstLag = 0, worstLead = 0, last = 0;
    for (int i = 0; i < 600; ++i) {
      double dt = waits[i % 6];
      real += dt;
      double sound = std::floor(real * speed / mixStep) * mixStep;
      EXPECT_FALSE(clock.advance(dt, sound));
      EXPECT_GE(clock.seconds, last) << "never backwards";
      last = clock.seconds;
      worstLag = std::max(worstLag, real - clock.seconds);
      worstLead = std::max(worstLead, clock.seconds - sound);
    }
    if (speed == 1.0) {
      EXPECT_LT(worstLag, 1e-9);
    }
    EXPECT_LE(worstLead, VideoClock::kSoundStep + 1e-9);
  }
}
