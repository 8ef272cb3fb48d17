#include "platform/av/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/av/AvTestSupport.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"

// Polls `done` (calling update) until it holds or a few seconds pass: the null and wave
// outputs play in real time on OpenAL's own thread.
template <class Done>
static bool pollUntil(SoundVoice& voice, Done done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    voice.update(0.0);
  }
  return true;
}

TEST(AudioDevice, DeviceThatFailsToOpenRunsSilentWithTimeAdvancing) {
  LogLines log;
  AudioDevice device({AudioMode::Device, "no such output device", log.sink()});
  EXPECT_EQ(device.mode(), AudioMode::Silent);
  EXPECT_FALSE(device.hasOutput());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no such output device"), std::string::npos);

  SoundVoice voice(device);
  voice.setClip(SoundClip::load(fixture("tone.wav")));
  voice.play();
  voice.update(0.2);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_NEAR(voice.time(), 0.2f, 1e-6);
  voice.update(0.4);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(log.lines.size(), 1u);
}

// OpenAL Soft's "null" output: real sources and mixing, no sound card.
class NullOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("ALSOFT_DRIVERS");
    if (!driver || std::string(driver) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    ASSERT_TRUE(device.hasOutput()) << "OpenAL null output did not open";
  }
  LogLines log;
  AudioDevice device{{AudioMode::Device, "", log.sink()}};
  std::shared_ptr<const SoundClip> tone = SoundClip::load(fixture("tone.wav"));
  std::shared_ptr<const SoundClip> blip = SoundClip::load(fixture("blip.wav"));  // 0.1 s
};

TEST_F(NullOutput, PlayPauseStopThroughOpenAl) {
  SoundVoice voice(device);
  voice.setClip(tone);
  EXPECT_TRUE(voice.audible());
  voice.play();
  voice.update(0.0);
  EXPECT_TRUE(voice.isPlaying());
  voice.pause();
  EXPECT_FALSE(voice.isPlaying());
  float kept = voice.time();
  voice.update(0.5);
  EXPECT_FLOAT_EQ(voice.time(), kept);
  voice.stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.time(), 0.0f);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(NullOutput, TimeSetBeforePlayOrWhilePausedIsWherePlayingGoesOn) {
  SoundVoice voice(device);
  voice.setClip(tone);
  voice.setTime(0.25f);
  voice.play();
  voice.update(0.0);
  EXPECT_GE(voice.time(), 0.25f - 1e-3);
  voice.pause();
  voice.setTime(0.4f);
  EXPECT_FLOAT_EQ(voice.time(), 0.4f);
  voice.play();
  voice.update(0.0);
  EXPECT_GE(voice.time(), 0.4f - 1e-3);
}

TEST_F(NullOutput, ClipPlayedToItsEndStopsByItself) {
  SoundVoice voice(device);
  voice.setClip(blip);
  voice.play();
  ASSERT_TRUE(pollUntil(voice, [&] { return !voice.isPlaying(); }));
  EXPECT_EQ(voice.time(), 0.0f);
}

// A streamed clip plays through OpenAL from a small queue: from a point set before play, held
// by pause, and to its end, where it stops by itself and rewinds.
TEST_F(NullOutput, AStreamedClipPlaysToItsEndThroughTheQueue) {
  auto longClip = SoundClip::load(fixture("long40.ogg"));
  ASSERT_TRUE(longClip && longClip->streamed());
  SoundVoice voice(device);
  voice.setClip(longClip);
  EXPECT_TRUE(voice.audible());
  voice.setTime(39.2f);
  voice.play();
  voice.update(0.0);
  EXPECT_GE(voice.time(), 39.2f - 1e-3);
  voice.pause();
  float kept = voice.time();
  voice.update(0.5);
  EXPECT_FLOAT_EQ(voice.time(), kept);
  voice.setTime(39.6f);
  voice.play();
  float last = 0;
  bool forward = true;
  ASSERT_TRUE(pollUntil(voice, [&] {
    forward = forward && (!voice.isPlaying() || voice.time() >= last - 1e-3f);  // a frame of rounding
    last = voice.time();
    return !voice.isPlaying();
  }));
  EXPECT_TRUE(forward);
  EXPECT_EQ(voice.time(), 0.0f);
  voice.play();  // from the start again
  voice.update(0.0);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_LT(voice.time(), 1.0f);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(NullOutput, VoicesPastTheDevicesSourcesKeepTimeSilently) {
  std::vector<std::unique_ptr<SoundVoice>> voices;
  for (int i = 0; i < 300; ++i) {
    voices.push_back(std::make_unique<SoundVoice>(device));
    voices.back()->setClip(tone);
    voices.back()->play();
  }
  EXPECT_TRUE(voices.front()->audible());
  EXPECT_FALSE(voices.back()->audible());
  EXPECT_EQ(log.lines.size(), 1u);
  voices.back()->update(0.1);
  EXPECT_NEAR(voices.back()->time(), 0.1f, 1e-6);
  for (auto& v : voices) EXPECT_TRUE(v->isPlaying());
}

TEST_F(NullOutput, VoiceOutlivesItsDevice) {
  auto owned = std::make_unique<AudioDevice>(AudioDeviceDef{AudioMode::Device, "", {}});
  SoundVoice voice(*owned);
  voice.setClip(tone);
  voice.play();
  owned.reset();
  voice.update(0.0);
  voice.stop();
  EXPECT_FALSE(voice.isPlaying());
}

// OpenAL Soft's "wave" output writes what it mixes to a file. The test run that sets
// BOOKPAL_AV_WAVE_OUT points OpenAL at that file; elsewhere this is skipped.
TEST(WaveOutput, PlayedClipReachesTheOutputFile) {
  const char* out = std::getenv("BOOKPAL_AV_WAVE_OUT");
  if (!out) GTEST_SKIP() << "run by the av_wave_output test";
  {
    AudioDevice device;
    ASSERT_TRUE(device.hasOutput());
    SoundVoice voice(device);
    voice.setClip(SoundClip::load(fixture("blip.wav")));
    voice.play();
    ASSERT_TRUE(pollUntil(voice, [&] { return !voice.isPlaying(); }));
  }  // closing the device finishes the file
  auto written = SoundClip::load(out);
  ASSERT_NE(written, nullptr);
  int peak = 0;
  for (int16_t s : written->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 4000);
}
