#include "platform/av/SoundClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/av/AvTestSupport.h"

struct ClipCase {
  const char* file;
  int channels;
  int sampleRate;
  float length;
};

TEST(SoundClip, LoadsWavAndOggWithTheirFormatAndLength) {
  const ClipCase cases[] = {
      {"tone.wav", 1, 22050, 0.5f},
      {"tone.ogg", 2, 44100, 0.75f},
      {"blip.wav", 1, 22050, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LogLines log;
    auto clip = SoundClip::load(fixture(c.file), log.sink());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.sampleRate);
    EXPECT_NEAR(clip->length(), c.length, 1e-4);
    EXPECT_TRUE(clip->ready());
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(SoundClip, SamplesKeepTheFilesLoudness) {
  // The fixtures are sines at half of full scale, whether stored as integers or as Vorbis.
  for (const char* file : {"tone.wav", "tone.ogg"}) {
    SCOPED_TRACE(file);
    auto clip = SoundClip::load(fixture(file));
    ASSERT_NE(clip, nullptr);
    int peak = 0;
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 16384, 1200);
  }
}

TEST(SoundClip, FileWithNoSamplesIsAValidEmptyClip) {
  LogLines log;
  auto clip = SoundClip::load(fixture("empty.wav"), log.sink());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frames(), 0);
  EXPECT_EQ(clip->length(), 0.0f);
  EXPECT_TRUE(clip->ready());
  EXPECT_TRUE(log.lines.empty());
}

TEST(SoundClip, MissingEmptyOrCorruptFileGivesNullAndOneLogLine) {
  for (const char* file : {"no-such-sound.wav", "zero.wav", "corrupt.wav", "notvideo.mp4"}) {
    SCOPED_TRACE(file);
    LogLines log;
    EXPECT_EQ(SoundClip::load(fixture(file), log.sink()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(fixture(file)), std::string::npos) << log.lines[0];
  }
}

// An Ogg Vorbis file whose end is missing has no length to read (libsndfile gives SF_COUNT_MAX
// frames): it is refused as cut short, not as a clip longer than the length bound.
TEST(SoundClip, AnOggCutShortIsRefusedForWhatItIs) {
  LogLines log;
  EXPECT_EQ(SoundClip::load(fixture("cut40.ogg"), log.sink()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "sound clip is cut short (its end is missing): " + fixture("cut40.ogg"));
}

TEST(SoundClip, FromSamplesKeepsWholeFramesOnly) {
  auto clip = SoundClip::fromSamples({1, 2, 3, 4, 5}, 2, 8000);
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000.0f);
}

// A clip longer than kStreamSeconds (40 s of a 440 Hz tone) is not decoded at load: it reads its
// file as asked, from anywhere, the same samples a whole decode gives; a short one is in memory.
TEST(SoundClip, ALongClipIsStreamedFromItsFile) {
  auto clip = SoundClip::load(fixture("long40.ogg"));
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->streamed());
  EXPECT_TRUE(clip->samples().empty());
  EXPECT_EQ(clip->frames(), 40 * 8000);
  EXPECT_NEAR(clip->length(), 40.0f, 1e-3);
  std::vector<int16_t> late(1000), again(1000), early(1000);
  EXPECT_EQ(clip->read(39 * 8000, late.data(), 1000), 1000);
  EXPECT_EQ(clip->read(8000, early.data(), 1000), 1000);  // backwards: a seek
  EXPECT_EQ(clip->read(39 * 8000, again.data(), 1000), 1000);
  EXPECT_EQ(late, again);
  EXPECT_GT(*std::max_element(late.begin(), late.end()), 8000);  // the tone, not silence
  EXPECT_EQ(clip->read(40 * 8000 - 10, late.data(), 1000), 10);  // to the end, no further
  EXPECT_EQ(clip->read(40 * 8000, late.data(), 1000), 0);
  auto shortClip = SoundClip::load(fixture("tone.ogg"));
  ASSERT_NE(shortClip, nullptr);
  EXPECT_FALSE(shortClip->streamed());
  std::vector<int16_t> head(20);
  EXPECT_EQ(shortClip->read(0, head.data(), 10), 10);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), shortClip->samples().begin()));
}
