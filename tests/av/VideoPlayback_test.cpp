/*
 * Feeds engine time to update() in chosen steps and reads back the frame number, the pixels, the
 * play state and the end report. Opening and seeking are done by a worker, and their results come
 * into view in update(), which is why many calls are followed by update(0.0): it takes over
 * results without moving time. In lockstep that call waits for the worker, so the results are
 * exact. The tests that depend on real time poll with a limit of five seconds instead.
 */
#include "platform/av/VideoPlayback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/av/AvTestSupport.h"
#include "platform/av/AudioDevice.h"

// Playback on a Clock device: lockstep, so the engine time given to update() alone decides
// which picture shows.
class ClockVideo : public ::testing::Test {
 protected:
  // The update is needed even for a clip that opens at once: before it the video does not count as
  // prepared.
  void openClip(const char* name = "clip.mp4") {
    video.open(fixture(name));
    video.update(0.0);
    ASSERT_TRUE(video.isPrepared());
  }
  int shown() const { return stripeNumber(video.pixels(), video.width(), video.height()); }
  // Runs `seconds` of engine time in 60 Hz frames; returns how often the end was reported.
  int run(double seconds) {
    int ends = 0;
    // Adding 0.5 rounds to the nearest frame: 1.9 * 60 is 114, but a product a hair below it would
    // be cut to 113.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      video.update(1.0 / 60);
      ends += video.takeEndReached();
    }
    return ends;
  }

  LogLines log;
  // The order of these members matters: the video uses the device and the log's sink, and C++
  // destroys members in reverse order, so the video goes while both still exist.
  AudioDevice device{{AudioMode::Clock, "", {}}};
  VideoPlayback video{device, log.sink()};
};

TEST_F(ClockVideo, PreparedWithRateCountSizeAndFirstPicture) {
  EXPECT_TRUE(video.lockstep());
  openClip();
  EXPECT_DOUBLE_EQ(video.frameRate(), 25.0);
  EXPECT_EQ(video.frameCount(), 50);
  EXPECT_EQ(video.width(), 160);
  EXPECT_EQ(video.height(), 120);
  ASSERT_NE(video.pixels(), nullptr);
  EXPECT_EQ(video.frame(), 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(video.isPlaying());
  EXPECT_FALSE(video.hasSound());  // a Clock device plays no sound
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ClockVideo, PlayShowsTheFrameOfTheEngineTime) {
  openClip();
  video.play();
  EXPECT_TRUE(video.isPlaying());
  uint64_t serial = video.pictureSerial();
  // At 25 pictures a second a step of 0.04 s is one picture, and the serial rises by one with each
  // new picture.
  for (int n = 1; n <= 20; ++n) {
    video.update(0.04);
    ASSERT_EQ(video.frame(), n);
    ASSERT_EQ(shown(), n);
    EXPECT_EQ(video.pictureSerial(), serial + n);
  }
  // The clock goes from 0.8 to 0.9 s, and 0.9 * 25 = 22.5, so picture 22 shows and 21 is passed
  // over.
  video.update(0.1);  // two and a half frames in one step
  EXPECT_EQ(video.frame(), 22);
  EXPECT_EQ(shown(), 22);
}

TEST_F(ClockVideo, PlayingToTheEndReportsTheEndOnceAndStops) {
  openClip();
  video.play();
  // The clip lasts 50 / 25 = 2 s, so 1.9 s stays short of the end and the next second crosses it.
  // The last picture stays on view afterwards.
  EXPECT_EQ(run(1.9), 0);
  EXPECT_TRUE(video.isPlaying());
  EXPECT_EQ(run(1.0), 1);
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(video.frame(), 49);
  EXPECT_EQ(shown(), 49);
  EXPECT_FALSE(video.takeEndReached());
}

TEST_F(ClockVideo, PlayAfterTheEndStartsAgainAndEndsAgain) {
  openClip();
  video.play();
  EXPECT_EQ(run(2.5), 1);
  video.play();
  // Shows the restart before any time passes; a real step could already move on from frame 0.
  video.update(0.0);
  EXPECT_EQ(video.frame(), 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(video.isPlaying());
  EXPECT_EQ(run(2.5), 1);
}

TEST_F(ClockVideo, PauseKeepsTheFrame) {
  openClip();
  video.play();
  for (int i = 0; i < 10; ++i) video.update(0.04);
  video.pause();
  uint64_t serial = video.pictureSerial();
  // Time given while paused is not saved up: after this second the next 0.04 s leads to frame 11,
  // not 36. The unchanged serial shows that no new picture was delivered either.
  run(1.0);
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(video.frame(), 10);
  EXPECT_EQ(shown(), 10);
  EXPECT_EQ(video.pictureSerial(), serial);
  video.play();
  video.update(0.04);
  EXPECT_EQ(video.frame(), 11);
}

TEST_F(ClockVideo, StopRewindsToTheFirstFrame) {
  openClip();
  video.play();
  run(0.8);
  // The frame number is 0 at once, while the picture is checked after the next update(). The half
  // second that follows shows that a stopped video does not run on.
  video.stop();
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(video.frame(), 0);
  video.update(0.0);
  EXPECT_EQ(video.frame(), 0);
  EXPECT_EQ(shown(), 0);
  run(0.5);
  EXPECT_EQ(video.frame(), 0);
}

TEST_F(ClockVideo, SetFrameShowsExactlyThatFrame) {
  openClip();
  // The order mixes jumps with steps to the very next frame (12 to 13, 30 to 31), and from 37 to
  // 29 it goes back across the keyframe at 30.
  for (int n : {37, 29, 0, 49, 12, 13, 30, 31, 5}) {
    video.setFrame(n);
    // The asked number is reported before the picture is there, and must not change when update()
    // brings it.
    EXPECT_EQ(video.frame(), n);
    video.update(0.0);
    EXPECT_EQ(video.frame(), n);
    EXPECT_EQ(shown(), n);
  }
}

TEST_F(ClockVideo, SetFrameIsClampedToTheVideo) {
  openClip();
  video.setFrame(1000);
  video.update(0.0);
  EXPECT_EQ(video.frame(), 49);
  EXPECT_EQ(shown(), 49);
  video.setFrame(-3);
  video.update(0.0);
  EXPECT_EQ(video.frame(), 0);
  EXPECT_EQ(shown(), 0);
}

TEST_F(ClockVideo, SetFrameWhilePlayingGoesOnFromThere) {
  openClip();
  video.play();
  run(0.5);
  // Moves the clock as well as the picture: frame 40 is 1.6 s, so 0.04 s later frame 41 is due,
  // and the end comes within the last run of one second.
  video.setFrame(40);
  video.update(0.0);
  EXPECT_EQ(shown(), 40);
  EXPECT_TRUE(video.isPlaying());
  video.update(0.04);
  EXPECT_EQ(video.frame(), 41);
  EXPECT_EQ(shown(), 41);
  EXPECT_EQ(run(1.0), 1);
}

TEST_F(ClockVideo, PlayBeforePreparedStartsOncePrepared) {
  video.open(fixture("clip.mp4"));
  // The wish to play is kept until the video is prepared, but isPlaying() stays false until then.
  video.play();
  EXPECT_FALSE(video.isPlaying());
  video.update(0.0);
  EXPECT_TRUE(video.isPrepared());
  EXPECT_TRUE(video.isPlaying());
  video.update(0.04);
  EXPECT_EQ(video.frame(), 1);
}

TEST_F(ClockVideo, OpeningAnotherVideoReplacesTheFirst) {
  openClip();
  video.play();
  run(0.3);
  // The old video's state goes at once, its playing included, so the new one has to be started by
  // its own play(). It lasts one second, which the 1.5 s run passes once.
  video.open(fixture("mute.mp4"));
  EXPECT_FALSE(video.isPrepared());
  EXPECT_FALSE(video.isPlaying());
  video.update(0.0);
  EXPECT_EQ(video.frameCount(), 25);
  EXPECT_EQ(video.frame(), 0);
  video.play();
  EXPECT_EQ(run(1.5), 1);
}

TEST_F(ClockVideo, BadFilesNeverPrepareNorPlayAndLogOneLine) {
  for (const char* name : {"no-such-video.mp4", "truncated.mp4", "notvideo.mp4", "huge.mp4"}) {
    SCOPED_TRACE(name);
    // The same playback object takes one bad file after another, so the lines are cleared to count
    // them for each file. The later calls must not add a second line.
    log.lines.clear();
    video.open(fixture(name));
    video.play();
    run(0.5);
    video.setFrame(10);
    video.play();
    run(0.5);
    EXPECT_FALSE(video.isPrepared());
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(video.frameCount(), 0);
    EXPECT_EQ(video.frameRate(), 0.0);
    EXPECT_EQ(video.frame(), 0);
    EXPECT_EQ(video.pixels(), nullptr);
    EXPECT_FALSE(video.takeEndReached());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(fixture(name)), std::string::npos);
  }
}

TEST_F(ClockVideo, DestroyingWhilePlayingOrOpeningJoinsCleanly) {
  {
    VideoPlayback playing(device);
    playing.open(fixture("clip.mp4"));
    playing.play();
    playing.update(0.5);
  }
  {
    // No update() is called here, so the worker may still be opening the file when the destructor
    // runs.
    VideoPlayback opening(device);
    opening.open(fixture("clip.mp4"));
  }
  // With no file opened there is nothing to start, and the calls have to be harmless.
  VideoPlayback never(device);
  never.update(0.1);
  never.play();
  EXPECT_FALSE(never.isPlaying());
}

// Without lockstep the owner never waits: the picture comes when the worker has it.
TEST(VideoPlayback, WithoutLockstepUpdateDoesNotWaitForTheWorker) {
  AudioDevice device({AudioMode::Clock, "", {}});
  VideoPlayback video(device);
  // Has to be switched off by hand, since a Clock device starts in lockstep.
  video.setLockstep(false);
  video.open(fixture("clip.mp4"));
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!video.isPrepared() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    video.update(0.0);
  }
  ASSERT_TRUE(video.isPrepared());
  EXPECT_EQ(video.frame(), 0);
  video.setFrame(33);
  limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits for the pixels and not for frame(), which can name the asked frame before its picture
  // has arrived.
  while (stripeNumber(video.pixels(), 160, 120) != 33 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    video.update(0.0);
  }
  EXPECT_EQ(video.frame(), 33);
  EXPECT_EQ(stripeNumber(video.pixels(), 160, 120), 33);
}

// On OpenAL's null output the sound track plays on a real source and drives the picture.
TEST(VideoPlayback, SoundOnTheNullOutputDrivesThePicture) {
  const char* driver = std::getenv("ALSOFT_DRIVERS");
  if (!driver || std::string(driver) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
  AudioDevice device;
  ASSERT_TRUE(device.hasOutput());
  VideoPlayback video(device);
  video.setLockstep(true);
  video.open(fixture("clip.mp4"));
  video.update(0.0);
  ASSERT_TRUE(video.isPrepared());
  EXPECT_TRUE(video.hasSound());
  // Frame 44 is at 1.76 s, so about a quarter of a second of sound is left to play.
  video.setFrame(44);
  video.play();
  // The engine time given is far too small: only the sound's clock can bring the end.
  int ends = 0;
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ends == 0 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // At 2 ms or more a turn, five seconds allow at most 2500 turns, or 2.5 ms of engine time,
    // which is less than one picture.
    video.update(1e-6);
    ends += video.takeEndReached();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(video.frame(), 49);
}

// A shared picture (a video surface showing it without a copy) is never decoded into while it is
// held, neither by playing on nor by seeking, and outlives close(); playing goes on meanwhile, and
// each picture shared and let go one by one (as a surface takes the next) stays what it showed.
TEST_F(ClockVideo, ASharedPictureIsNotWrittenWhileHeld) {
  openClip();
  std::shared_ptr<const uint8_t> first = video.sharedPixels();
  // The same address proves that sharing hands out the shown picture itself and not a copy.
  ASSERT_EQ(first.get(), video.pixels());
  video.play();
  std::shared_ptr<const uint8_t> shownNow;
  for (int n = 1; n <= 30; ++n) {
    video.update(0.04);
    ASSERT_EQ(video.frame(), n);
    if (shownNow) {
      // The share was taken in the turn before, so after the update to frame n it must still show
      // n - 1.
      ASSERT_EQ(stripeNumber(shownNow.get(), video.width(), video.height()), n - 1);
    }
    shownNow = video.sharedPixels();  // the old share goes, as a surface's does
    ASSERT_EQ(stripeNumber(first.get(), video.width(), video.height()), 0) << "at frame " << n;
  }
  // Seeking back from 30 to 3 makes the decoder start again while two pictures are held, and
  // neither may be used as its target.
  video.setFrame(3);
  video.update(0.0);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(stripeNumber(shownNow.get(), video.width(), video.height()), 30);
  video.close();
  // The size is written out, as the closed video is no longer asked for it.
  EXPECT_EQ(stripeNumber(first.get(), 160, 120), 0);
  EXPECT_EQ(stripeNumber(shownNow.get(), 160, 120), 30);
  EXPECT_TRUE(log.lines.empty());
}
