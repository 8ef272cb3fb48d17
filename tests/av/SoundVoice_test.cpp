/*
 * Checks the playing rules of a voice without a sound card: play, pause, stop, seeking, changing
 * clips and reaching the end. On a Clock device the position moves only by the seconds handed to
 * update, so the tests can expect exact times instead of waiting. The same short clip serves most
 * tests, and its length of 0.5 s sets the numbers in them.
 */
#include "platform/av/SoundVoice.h"

#include <gtest/gtest.h>

#include "tests/av/AvTestSupport.h"
#include "platform/av/AudioDevice.h"
#include "platform/av/SoundClip.h"

// Voices on a Clock device: time moves only with update(dt), exactly.
class ClockVoice : public ::testing::Test {
 protected:
  AudioDevice device{{AudioMode::Clock, "", {}}};
  // Built from the device, so it must stay declared after it; it is then also destroyed first.
  SoundVoice voice{device};
  std::shared_ptr<const SoundClip> tone = SoundClip::load(fixture("tone.wav"));  // 0.5 s
};

TEST_F(ClockVoice, ClockDeviceNeverTouchesOpenAl) {
  EXPECT_EQ(device.mode(), AudioMode::Clock);
  EXPECT_FALSE(device.hasOutput());
  EXPECT_EQ(device.output(), nullptr);
}

TEST_F(ClockVoice, PlayAdvancesTimeByUpdate) {
  voice.setClip(tone);
  EXPECT_FLOAT_EQ(voice.length(), 0.5f);
  voice.play();
  EXPECT_TRUE(voice.isPlaying());
  voice.update(0.1);
  voice.update(0.15);
  EXPECT_NEAR(voice.time(), 0.25f, 1e-6);
  EXPECT_TRUE(voice.isPlaying());
}

TEST_F(ClockVoice, PauseKeepsTimeAndPlayContinues) {
  voice.setClip(tone);
  voice.play();
  voice.update(0.2);
  voice.pause();
  EXPECT_FALSE(voice.isPlaying());
  // These 0.2 s pass while paused and are dropped, so the position ends at 0.2 + 0.1 = 0.3 and not
  // at 0.5.
  voice.update(0.2);
  EXPECT_NEAR(voice.time(), 0.2f, 1e-6);
  voice.play();
  voice.update(0.1);
  EXPECT_NEAR(voice.time(), 0.3f, 1e-6);
}

TEST_F(ClockVoice, StopRewindsAndPlayStartsFromZero) {
  voice.setClip(tone);
  voice.play();
  voice.update(0.3);
  voice.stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  voice.play();
  voice.update(0.05);
  EXPECT_NEAR(voice.time(), 0.05f, 1e-6);
}

TEST_F(ClockVoice, SetTimeIsClampedAndPlayStartsThere) {
  voice.setClip(tone);
  // Pairs of the time set and the time read back. Anything outside 0 to 0.5 is pulled to the
  // nearer end, and the end itself is allowed.
  const float cases[][2] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 0.5f}, {0.5f, 0.5f}};
  for (const auto& c : cases) {
    voice.setTime(c[0]);
    EXPECT_FLOAT_EQ(voice.time(), c[1]) << "set " << c[0];
  }
  voice.setTime(0.4f);
  voice.play();
  voice.update(0.05);
  EXPECT_NEAR(voice.time(), 0.45f, 1e-6);
}

TEST_F(ClockVoice, ClipPlayedToItsEndStopsByItselfAndRewinds) {
  voice.setClip(tone);
  voice.play();
  // 0.49 s is still inside the clip. The next 0.02 s would reach 0.51, past the end, so the voice
  // stops and goes back to 0 instead of resting at 0.5 or looping.
  voice.update(0.49);
  EXPECT_TRUE(voice.isPlaying());
  voice.update(0.02);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
}

TEST_F(ClockVoice, PlayAtTheVeryEndDoesNotPlay) {
  voice.setClip(tone);
  voice.setTime(0.5f);
  // Setting the time to the very end is kept, but nothing is left to play there, so play rewinds
  // and leaves the voice stopped. A further play would begin at 0.
  voice.play();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
}

TEST_F(ClockVoice, NoClipOrEmptyClipNeverPlays) {
  voice.play();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.length(), 0.0f);
  voice.setClip(SoundClip::load(fixture("empty.wav")));
  ASSERT_NE(voice.clip(), nullptr);
  // The clip has no frames and a length of 0, so a time of 1 has nowhere to go and the position
  // stays at 0.
  voice.setTime(1.0f);
  voice.play();
  voice.update(0.1);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  EXPECT_EQ(voice.length(), 0.0f);
}

TEST_F(ClockVoice, NewClipStopsAndRewinds) {
  voice.setClip(tone);
  voice.play();
  voice.update(0.2);
  voice.setClip(SoundClip::load(fixture("tone.ogg")));
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  EXPECT_FLOAT_EQ(voice.length(), 0.75f);
}

TEST_F(ClockVoice, BackwardsOrBrokenTimeStepDoesNotMoveTime) {
  voice.setClip(tone);
  voice.play();
  voice.update(0.1);
  voice.update(-5.0);
  // NaN added to the position would stay in it through every later update. Such a step is ignored
  // and the voice goes on playing.
  voice.update(std::numeric_limits<double>::quiet_NaN());
  EXPECT_NEAR(voice.time(), 0.1f, 1e-6);
  EXPECT_TRUE(voice.isPlaying());
}

TEST_F(ClockVoice, AStreamedClipKeepsTimeAndEnds) {
  voice.setClip(SoundClip::load(fixture("long40.ogg")));
  ASSERT_TRUE(voice.clip() && voice.clip()->streamed());
  EXPECT_FLOAT_EQ(voice.length(), 40.0f);
  voice.play();
  voice.update(39.5);
  // Neighbouring floats near 39.5 are about 4e-6 apart, so the 1e-6 used for the short clip would
  // be finer than one step.
  EXPECT_NEAR(voice.time(), 39.5f, 1e-4);
  voice.update(1.0);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
}
