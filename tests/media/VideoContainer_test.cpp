// The video screen over real decoding: opening, play and pause, the seek bar, the time text, the
// end of a video, closing, and URLs that lead to no video.

#include <filesystem>

#include "tests/media/MediaTestEngine.h"
#include "platform/media/MoviePlayer.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"
#include "media/VideoContainer.h"
#include "platform/widgets/VideoSurface.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/SoundSource.h"

namespace {

class VideoScreen : public MediaTest {
 protected:
  VideoContainer& screen() { return *engine().find("Canvas/videoContainer")->get<VideoContainer>(); }
  MoviePlayer& player() { return *screen().videoPlayer; }
  std::string url(const std::string& rest) { return engine().mediaFolder() + rest; }
  std::string face() { return spriteOf(screen().playBtn); }
  bool controlsShown() { return screen().videoUI->activeSelf(); }

  /// Opens the screen on a video and runs until it is prepared (lockstep: the first frame) and
  /// the screen has shown it once (the second).
  void open(const std::string& rest) {
    screen().videoURL = url(rest);
    screen().startMotion();
    engine().runFrames(2);
  }

  /// Frame number that the stripes of the surface's picture show (clip.mp4: stripe b, 20 px
  /// wide, is white when bit b of the frame number is set).
  int stripesShown() {
    const VideoSurface& s = *screen().videoImage;
    int n = 0;
    for (int bit = 0; bit < 8; ++bit) {
      size_t at = (static_cast<size_t>(s.height() / 2) * s.width() + bit * 20 + 10) * 4;
      if (s.pixels()[at] > 128) n |= 1 << bit;
    }
    return n;
  }
};

TEST(VideoTimeText, ShowsMinutesAndSecondsOfElapsedAndTotal) {
  struct Case {
    int64_t frame, count;
    double rate;
    const char* text;
  } cases[] = {
      {654, 2000, 10, "01:05 / 03:20"},         // 65.4 s of 200 s
      {1500, 3125, 25, "01:00 / 02:05"},        // 2 min 5 s at 25 fps
      {0, 61 * 60 * 25, 25, "00:00 / 01:00"},   // 61 minutes: hours are not shown
      {149999, 150000, 2500, "01:00 / 01:00"},  // 59.9996 s rounds to the next second
      {0, 0, 25, "00:00 / 00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VideoContainer::timeText(c.frame, c.count, c.rate), c.text) << c.frame << " of " << c.count;
}

TEST_F(VideoScreen, StartsClosed) {
  EXPECT_EQ(screen().node().localScale(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(screen().node().activeSelf());
  ASSERT_NE(screen().videoPlayer, nullptr);
}

TEST_F(VideoScreen, OpensWithAZoomAndFadesThePictureInWithoutPlaying) {
  screen().videoURL = url("/video/book4/story/story3.mp4");
  screen().startMotion();
  EXPECT_FALSE(controlsShown());
  engine().runFrames(1);
  EXPECT_FLOAT_EQ(screen().node().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(screen().videoImage->alpha(), 0);
  engine().runFor(0.5);
  EXPECT_FLOAT_EQ(screen().node().localScale().x, 1);
  EXPECT_NEAR(screen().videoImage->alpha(), 0, 1e-4);
  engine().runFor(1.0);
  EXPECT_FLOAT_EQ(screen().videoImage->alpha(), 1);
  EXPECT_TRUE(player().isPrepared());
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(player().frame(), 0);
  EXPECT_EQ(face(), "play");
}

TEST_F(VideoScreen, TapsAndThePlayButtonPlayAndPause) {
  open("/video/book4/story/story3.mp4");
  // A tap on the video plays it and leaves the controls shown; a second tap pauses with them hidden.
  screen().toggleVideoUI();
  EXPECT_EQ(logCount("toggleVideoUI"), 1);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_TRUE(controlsShown());
  engine().runFrames(1);
  EXPECT_EQ(face(), "pause");
  screen().toggleVideoUI();
  EXPECT_FALSE(player().isPlaying());
  EXPECT_FALSE(controlsShown());
  engine().runFrames(1);
  EXPECT_EQ(face(), "play");
  // The play button: play hides the controls, pause shows them.
  screen().clickPlay();
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FALSE(controlsShown());
  screen().clickPlay();
  EXPECT_FALSE(player().isPlaying());
  EXPECT_TRUE(controlsShown());
}

TEST_F(VideoScreen, TimeTextAndSliderFollowTheVideo) {
  open("/video/frames3125.mp4");
  EXPECT_EQ(player().frameCount(), 3125);
  EXPECT_DOUBLE_EQ(player().frameRate(), 25);
  EXPECT_EQ(screen().timeTxt->text, "00:00 / 02:05");
  player().setFrame(1500);
  engine().runFrames(1);
  EXPECT_EQ(player().frame(), 1500);
  EXPECT_EQ(screen().timeTxt->text, "01:00 / 02:05");
  EXPECT_FLOAT_EQ(screen().slider->value(), 1500.0f / 3125.0f);
}

TEST_F(VideoScreen, ReleasingTheSliderAtHalfSeeksToFrame500AndPlays) {
  open("/video/frames1000.mp4");
  ASSERT_EQ(player().frameCount(), 1000);
  screen().sliderPointerDown();
  EXPECT_TRUE(screen().slide);
  EXPECT_TRUE(controlsShown());
  screen().slider->setValue(0.5f);
  screen().sliderPointerUp();
  EXPECT_EQ(player().frame(), 500);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FALSE(controlsShown());
  // For 0.2 s the video does not move the slider, then it follows again.
  engine().runFor(0.15);
  EXPECT_GT(player().frame(), 500);
  EXPECT_FLOAT_EQ(screen().slider->value(), 0.5f);
  engine().runFor(0.1);
  EXPECT_FALSE(screen().slide);
  EXPECT_FLOAT_EQ(screen().slider->value(), static_cast<float>(player().frame()) / 1000.0f);
}

TEST_F(VideoScreen, ReleaseTruncatesTheSeekTargetToAWholeFrame) {
  open("/video/frames3125.mp4");
  screen().sliderPointerDown();
  screen().slider->setValue(0.5f);  // 1562.5
  screen().sliderPointerUp();
  EXPECT_EQ(player().frame(), 1562);
}

TEST_F(VideoScreen, APressWithinTheSettleTimeKeepsTheSliderWhereTheChildHoldsIt) {
  open("/video/frames1000.mp4");
  screen().sliderPointerDown();
  screen().slider->setValue(0.5f);
  screen().sliderPointerUp();
  engine().runFor(0.1);
  screen().sliderPointerDown();
  screen().slider->setValue(0.3f);
  // The first release's delayCall would fall due at 0.2 s; it was cancelled by the press.
  engine().runFor(0.4);
  EXPECT_TRUE(screen().slide);
  EXPECT_FLOAT_EQ(screen().slider->value(), 0.3f);
  EXPECT_FALSE(player().isPlaying());
}

TEST_F(VideoScreen, ASeekShowsExactlyTheAskedFrame) {
  open("/video/book4/story/story3.mp4");
  ASSERT_EQ(player().frameCount(), 50);
  for (float value : {0.5f, 0.14f, 0.9f, 0.0f}) {
    screen().sliderPointerDown();
    screen().slider->setValue(value);
    screen().sliderPointerUp();
    int asked = static_cast<int>(value * 50.0f);
    engine().runFrames(1);  // lockstep: the sought picture is in after one frame
    EXPECT_EQ(stripesShown(), asked) << value;
  }
}

TEST_F(VideoScreen, AtTheEndShowsReplayAndTheControlsThenPlaysAgainFromTheStart) {
  open("/video/book4/story/story3.mp4");
  screen().clickPlay();
  engine().runFor(2.5);
  EXPECT_EQ(logCount("Event for movie end called"), 1);
  EXPECT_TRUE(screen().endFlag);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(face(), "replay");
  engine().runFor(1);
  EXPECT_EQ(logCount("Event for movie end called"), 1);

  screen().clickPlay();
  EXPECT_TRUE(player().isPlaying());
  EXPECT_EQ(player().frame(), 0);
  engine().runFrames(1);
  EXPECT_FALSE(screen().endFlag);
  EXPECT_EQ(face(), "pause");
  engine().runFor(2.5);
  EXPECT_EQ(logCount("Event for movie end called"), 2);
}

// A video left stopped lets its decoder go (and FFmpeg with it) and still answers as before:
// prepared, its frame count, frame 0, the picture it showed; replaying and seeking open the file
// again and go on as if it had stayed open.
TEST_F(VideoScreen, AStoppedVideoLetsItsDecoderGoAndPlaysOnWhenAsked) {
  for (bool replay : {true, false}) {
    SCOPED_TRACE(replay ? "replay" : "seek");
    open("/video/book4/story/story3.mp4");
    screen().clickPlay();
    engine().runFor(2.5);  // to the end: the screen stops the video
    ASSERT_TRUE(screen().endFlag);
    int shown = stripesShown();
    EXPECT_FALSE(player().released());
    engine().runFor(MoviePlayer::kReleaseSeconds + 0.1);
    EXPECT_TRUE(player().released());
    EXPECT_TRUE(player().isPrepared());
    EXPECT_EQ(player().frameCount(), 50);
    EXPECT_EQ(player().frame(), 0);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(stripesShown(), shown);
    if (replay) {
      screen().clickPlay();
      EXPECT_TRUE(player().isPlaying());
      engine().runFrames(3);
      EXPECT_FALSE(player().released());
      EXPECT_TRUE(player().isPlaying());
      engine().runFor(2.5);
      EXPECT_EQ(logCount("Event for movie end called"), 2);
    } else {
      screen().sliderPointerDown();
      screen().slider->setValue(0.5f);
      screen().sliderPointerUp();
      EXPECT_EQ(player().frame(), 25);
      engine().runFrames(3);
      EXPECT_FALSE(player().released());
      EXPECT_EQ(stripesShown(), 25);
    }
    screen().clickClose();
  }
}

TEST_F(VideoScreen, CloseButtonStopsThroughTheMainScreenAndReopensUnstarted) {
  open("/video/book4/story/story3.mp4");
  screen().clickPlay();
  engine().runFor(0.5);
  screen().clickClose();
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(screen().node().localScale(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(screen().node().activeSelf());

  open("/video/frames1000.mp4");
  engine().runFor(1);
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(player().frameCount(), 1000);
  EXPECT_FALSE(controlsShown());
  EXPECT_EQ(face(), "play");
}

TEST_F(VideoScreen, ClosingDuringTheZoomStaysClosed) {
  open("/video/book4/story/story3.mp4");
  engine().runFor(0.1);
  screen().outVideo();
  engine().runFor(1);
  EXPECT_EQ(screen().node().localScale(), (Vec3{0, 0, 0}));
}

TEST_F(VideoScreen, AUrlWithoutAVideoNeverPlaysAndKeepsTheTimeText) {
  for (const char* line : {"video not found: ", "video unreadable (", "MoviePlayer: refused the video "}) expectLogContaining(line);
  open("/video/book4/story/story3.mp4");
  ASSERT_EQ(screen().timeTxt->text, "00:00 / 00:02");
  for (const char* bad : {"/video/none.mp4", "/video/bad/truncated.mp4", "/video/bad/notvideo.mp4", "/video", ""}) {
    size_t before = engine().log().lines().size();
    open(bad);
    screen().toggleVideoUI();
    engine().runFor(0.5);
    screen().sliderPointerDown();
    screen().slider->setValue(0.7f);
    screen().sliderPointerUp();
    engine().runFor(0.5);
    EXPECT_FALSE(player().isPrepared()) << bad;
    EXPECT_FALSE(player().isPlaying()) << bad;
    EXPECT_EQ(screen().timeTxt->text, "00:00 / 00:02") << bad;
    EXPECT_FLOAT_EQ(screen().slider->value(), 0) << bad;
    EXPECT_GT(engine().log().lines().size(), before + 1) << bad;  // "toggleVideoUI" and the player's own line
  }
}

// The story video of unit 3 of the demo book (copied into the test content as video/demo/).
TEST_F(VideoScreen, DemoStoryVideoDecodesSeeksAndEndsOnce) {
  std::string file = engine().mediaFolder() + "/video/demo/story3.mp4";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no demo video at " << file;
  screen().videoURL = file;
  screen().startMotion();
  engine().runFrames(1);
  ASSERT_TRUE(player().isPrepared());
  EXPECT_GT(player().frameRate(), 0);
  int64_t count = player().frameCount();
  ASSERT_GT(count, 10);
  int64_t asked = count / 2;
  player().setFrame(asked);
  engine().runFrames(1);
  EXPECT_EQ(player().frame(), asked);
  player().setFrame(count - 5);
  screen().clickPlay();
  engine().runFor(1 + 5 / player().frameRate());
  EXPECT_EQ(logCount("Event for movie end called"), 1);
  EXPECT_EQ(face(), "replay");
}

}  // namespace

// A stopped or stalled process comes back with a frame step far beyond the engine's clamp: the
// picture moves on by the clamped step only, never by the time the process stood still.
TEST_F(VideoScreen, AfterAStallThePictureDoesNotSkip) {
  open("/video/frames3125.mp4");
  screen().clickPlay();
  engine().runFor(1);
  int64_t before = player().frame();
  engine().setClock(std::make_unique<FixedClock>(5.0));
  engine().runFrames(1);
  EXPECT_LE(player().frame() - before, static_cast<int64_t>(Engine::kMaxDelta * 25) + 1);
  EXPECT_GT(player().frame(), before);
}

// Focus lost or the window minimised: the video and the sounds hold where they are while the
// frames go on, and go on from exactly there when the app comes back.
TEST_F(VideoScreen, InTheBackgroundVideoAndSoundHoldAndResumeWhereTheyWere) {
  open("/video/frames3125.mp4");
  auto* sound = engine().find("Canvas")->add<SoundSource>();
  sound->setClipPath("audio/book4/Track 003");
  sound->play();
  screen().clickPlay();
  engine().runFor(1);
  int64_t frame = player().frame();
  float offset = sound->time();
  ASSERT_GT(frame, 0);
  ASSERT_GT(offset, 0.0f);

  MediaSystem::of(engine()).setBackground(true);
  engine().runFor(3);
  EXPECT_EQ(player().frame(), frame);
  EXPECT_EQ(sound->time(), offset);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_TRUE(sound->isPlaying());

  MediaSystem::of(engine()).setBackground(false);
  engine().runFrames(30);  // half a second
  EXPECT_NEAR(static_cast<double>(player().frame() - frame), 12.5, 1.0);
  EXPECT_NEAR(sound->time() - offset, 0.5f, 0.02f);
}
