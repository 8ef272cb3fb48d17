// Its own executable: the FFmpeg module is looked for once per process, at the first video,
// and here it is pointed at a file that does not exist before anything opens one.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "tests/av/AvTestSupport.h"
#include "platform/av/AudioDevice.h"
#include "platform/av/SoundClip.h"
#include "platform/av/VideoDecoder.h"
#include "platform/av/VideoPlayback.h"
#include "platform/av/VideoSound.h"

namespace {

const char* const kNoModule = "/nonexistent/libbookpal_ffmpeg.so";
const bool kModuleMissing = [] {
  setenv("BOOKPAL_FFMPEG_MODULE", kNoModule, 1);
  return true;
}();

void expectUnavailableLine(const std::string& line, const std::string& path) {
  EXPECT_TRUE(line.starts_with("video decoding unavailable")) << line;
  EXPECT_NE(line.find(kNoModule), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(": " + path)) << line;
}

}  // namespace

// With and without sound (the sound worker runs only on a device that plays).
TEST(MissingFfmpegModule, VideosNeverPrepareAndEachSaysSoOnce) {
  for (AudioMode mode : {AudioMode::Clock, AudioMode::Device}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LogLines log;
    AudioDevice device({mode, "", {}});
    VideoPlayback video(device, log.sink());
    video.setLockstep(true);
    for (const char* name : {"clip.mp4", "mute.mp4"}) {
      SCOPED_TRACE(name);
      log.lines.clear();
      video.open(fixture(name));
      video.play();
      for (int i = 0; i < 30; ++i) video.update(1.0 / 60);
      video.setFrame(10);
      video.update(1.0 / 60);
      EXPECT_FALSE(video.isPrepared());
      EXPECT_FALSE(video.isPlaying());
      EXPECT_FALSE(video.hasSound());
      EXPECT_EQ(video.frameCount(), 0);
      EXPECT_EQ(video.pixels(), nullptr);
      EXPECT_FALSE(video.takeEndReached());
      ASSERT_EQ(log.lines.size(), 1u);
      expectUnavailableLine(log.lines[0], fixture(name));
    }
  }
}

TEST(MissingFfmpegModule, DecoderAndSoundTrackGiveNothing) {
  LogLines log;
  VideoDecoder decoder(log.sink());
  EXPECT_FALSE(decoder.open(fixture("clip.mp4")));
  ASSERT_EQ(log.lines.size(), 1u);
  expectUnavailableLine(log.lines[0], fixture("clip.mp4"));
  EXPECT_EQ(decoder.info().frameCount, 0);
  EXPECT_EQ(decoder.next(nullptr), -1);
  EXPECT_FALSE(decoder.seek(0));

  std::atomic<bool> cancel{false};
  EXPECT_EQ(decodeVideoSound(fixture("clip.mp4"), cancel, log.sink()), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);  // the picture side has said it
}

// Sound files do not need the module.
TEST(MissingFfmpegModule, SoundFilesStillLoad) {
  LogLines log;
  auto clip = SoundClip::load(fixture("tone.wav"), log.sink());
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->frames(), 0);
  EXPECT_TRUE(log.lines.empty());
}
