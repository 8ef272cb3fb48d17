// The audio player: its rows from the content file's audio count, the opening, the transport
// buttons, seeking with the slider, the time text and the disc, bad counts and bad clips.

#include <cmath>

#include "media/AudioContainer.h"
#include "platform/draw/Camera.h"
#include "platform/scene/CanvasRect.h"
#include "media/AudioItem.h"
#include "tests/media/MediaTestEngine.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/ScrollView.h"
#include "platform/media/SoundSource.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"
#include "platform/io/Xml.h"

namespace {

class AudioPlayer : public MediaTest {
 protected:
  /// Opens a new panel through the main screen, which calls init() only when the rows could be
  /// built (init activates the panel), and runs its first frame. A panel that did not open is
  /// destroyed at the end of the frame, so then no frame is run and it can still be inspected.
  bool openPlayer() {
    SceneNode* gate = engine().find("Canvas/gateContainer");
    size_t before = gate->childCount();
    mainCamera(engine())->get("MainScript")->call("startAudioPlayer");
    if (gate->childCount() != before + 1) return false;
    panel_ = gate->child(before)->get<AudioContainer>();
    if (!panel_->node().activeSelf()) return false;
    engine().runFrames(1);
    return true;
  }

  /// Replaces the book's audio list with one `audio` element holding `text`.
  void audioCount(const std::string& text) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml("<data><audio>" + text + "</audio></data>"));
    BookInfo::audionodes = doc.selectNodes("data/audio");
  }

  AudioContainer& panel() { return *panel_; }
  SoundSource& source() { return *panel_->audioSource; }
  SceneNode* row(int i) { return panel_->contentContainer->child(i); }
  std::string face() { return spriteOf(panel_->playerContainer->findChild("play")); }
  int currentId() { return panel_->currentItem ? panel_->currentItem->get<AudioItem>()->id : -1; }
  bool dotShown() { return panel_->greenDot->activeSelf(); }

  /// Rows whose "overBg" is shown.
  int highlighted() {
    int n = 0;
    for (auto& r : panel_->contentContainer->children()) n += r->findChild("overBg")->activeSelf() ? 1 : 0;
    return n;
  }

  void selectRow(int i) { panel_->clickAudioItem(row(i)); }

  /// The disc's turn about z in degrees, within [0, 360).
  float discAngle() { return panel_->cd->localEulerAngles().z; }

 private:
  AudioContainer* panel_ = nullptr;
};

TEST_F(AudioPlayer, AnAudioCountOf10GivesTheIntroAndNineTracks) {
  ASSERT_TRUE(openPlayer());
  EXPECT_EQ(panel().itemTotal, 10);
  ASSERT_EQ(panel().contentContainer->childCount(), 10u);
  struct Row {
    int i;
    const char *title, *number, *url;
  } rows[] = {
      {0, "Intro", "1", "audio/book4/Intro"},
      {1, "Track 1", "2", "audio/book4/Track 001"},
      {7, "Track 7", "8", "audio/book4/Track 007"},
      {9, "Track 9", "10", "audio/book4/Track 009"},
  };
  for (const Row& r : rows) {
    SceneNode* n = row(r.i);
    EXPECT_EQ(n->name(), "audioItem" + std::to_string(r.i));
    EXPECT_EQ(n->get<AudioItem>()->id, r.i);
    EXPECT_EQ(n->get<AudioItem>()->audioURL, r.url);
    EXPECT_EQ(n->findChild("Title")->get<UiText>()->text, r.title);
    EXPECT_EQ(n->findChild("Number")->get<UiText>()->text, r.number);
  }
  // The list lays the rows out top to bottom in child order.
  for (int i = 1; i < 10; ++i) EXPECT_LT(row(i)->localPosition().y, row(i - 1)->localPosition().y) << i;
  EXPECT_EQ(highlighted(), 0);
  EXPECT_EQ(panel().currentItem, nullptr);
}

TEST_F(AudioPlayer, OpensWithTheDiscRisingAndTheBackdropFadingIn) {
  ASSERT_TRUE(openPlayer());
  EXPECT_TRUE(panel().node().activeSelf());
  EXPECT_EQ(spriteOf(panel().cd), "cd/book4");
  EXPECT_FALSE(panel().isPlay);
  EXPECT_FALSE(dotShown());
  auto* dim = panel().dim->get<UiImage>();
  EXPECT_FLOAT_EQ(dim->alpha(), 0);
  EXPECT_FLOAT_EQ(panel().Image->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(panel().cd->localPosition().y, -1.1f * 1600);
  EXPECT_FLOAT_EQ(panel().cd->localScale().x, 1.3f);
  engine().runFor(1);
  EXPECT_FLOAT_EQ(dim->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(panel().Image->localScale().x, 0.97f);
  EXPECT_FLOAT_EQ(panel().cd->localPosition().y, -36);
  EXPECT_FLOAT_EQ(panel().cd->localScale().x, 1.3f);
  engine().runFor(1.25);
  EXPECT_FLOAT_EQ(panel().cd->localScale().x, 1);
}

TEST_F(AudioPlayer, AudioCountsThatAreNotANumberOpenNoPanelAndLeaveNothingBehind) {
  SceneNode* gate = engine().find("Canvas/gateContainer");
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"abc", "AudioContainer: the audio count \"abc\" is not a number"},
      {"", "AudioContainer: the audio count \"\" is not a number"},
      {"3.5", "AudioContainer: the audio count \"3.5\" is not a number"},
      {"99999999999", "AudioContainer: the audio count \"99999999999\" is not a number"},
  };
  for (const Case& c : cases) {
    audioCount(c.text);
    EXPECT_FALSE(openPlayer()) << c.text;
    EXPECT_EQ(panel().contentContainer->childCount(), 0u) << c.text;
    EXPECT_FALSE(panel().node().activeSelf()) << c.text;  // init was not called
    EXPECT_EQ(logCount(c.line), 1) << c.text;
    // The failed panel is gone by the end of its frame: taps on a bad count pile nothing up.
    engine().runFrames(1);
    EXPECT_EQ(gate->childCount(), 0u) << c.text;
  }
}

TEST_F(AudioPlayer, AudioCountsBelowOneOpenThePanelWithNoRows) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"0", "AudioContainer: the audio count 0 gives no rows"},
      {"-3", "AudioContainer: the audio count -3 gives no rows"},
      {"-2147483648", "AudioContainer: the audio count -2147483648 gives no rows"},
  };
  for (const Case& c : cases) {
    audioCount(c.text);
    ASSERT_TRUE(openPlayer()) << c.text;
    EXPECT_EQ(panel().itemTotal, 0) << c.text;
    EXPECT_EQ(panel().contentContainer->childCount(), 0u) << c.text;
    EXPECT_EQ(logCount(c.line), 1) << c.text;
    // Nothing to play, nothing to select.
    panel().clickPlay();
    panel().sliderPointerDown();
    panel().clickNext();
    panel().clickPrev();
    panel().clickStop();
    EXPECT_EQ(panel().currentItem, nullptr) << c.text;
    EXPECT_FALSE(panel().isPlay) << c.text;
    EXPECT_FALSE(source().hasClip()) << c.text;
    panel().clickClose();
    engine().runFrames(1);
    EXPECT_EQ(engine().find("Canvas/gateContainer")->childCount(), 0u) << c.text;
  }
}

TEST_F(AudioPlayer, NoAudioElementOpensNoPanel) {
  XmlDocument doc;
  ASSERT_TRUE(doc.loadXml("<data><unit/></data>"));
  BookInfo::audionodes = doc.selectNodes("data/audio");
  EXPECT_FALSE(openPlayer());
  EXPECT_EQ(logCount("AudioContainer: the content file has no audio element"), 1);
  engine().runFrames(1);
  EXPECT_EQ(engine().find("Canvas/gateContainer")->childCount(), 0u);
}

TEST_F(AudioPlayer, AHugeAudioCountIsClampedToTheRowBound) {
  audioCount("2000000000");
  ASSERT_TRUE(openPlayer());
  EXPECT_EQ(panel().itemTotal, AudioContainer::kMaxRows);
  EXPECT_EQ(panel().contentContainer->childCount(), static_cast<size_t>(AudioContainer::kMaxRows));
  EXPECT_EQ(logCount("AudioContainer: the audio count 2000000000 is more than 1000 rows; 1000 are shown"), 1);
  EXPECT_EQ(row(999)->get<AudioItem>()->audioURL, "audio/book4/Track 999");
  // The list still wraps at its own ends.
  selectRow(999);
  panel().clickNext();
  EXPECT_EQ(currentId(), 0);
}

TEST_F(AudioPlayer, PlayOnANewPanelPlaysTheIntroThenPausesAndResumes) {
  ASSERT_TRUE(openPlayer());
  panel().clickPlay();
  EXPECT_EQ(currentId(), 0);
  EXPECT_EQ(logCount("click : 0"), 1);
  EXPECT_TRUE(panel().isPlay);
  EXPECT_TRUE(dotShown());
  EXPECT_TRUE(source().isPlaying());
  EXPECT_EQ(face(), "audio/pause");
  EXPECT_EQ(panel().track->text, "Intro");
  EXPECT_EQ(highlighted(), 1);

  engine().runFor(0.2);
  panel().clickPlay();
  float at = source().time();
  EXPECT_GT(at, 0.1f);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FALSE(panel().isPlay);
  EXPECT_FALSE(dotShown());
  EXPECT_EQ(face(), "audio/play");
  engine().runFor(0.5);
  EXPECT_FLOAT_EQ(source().time(), at);
  panel().clickPlay();
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), at);
  EXPECT_TRUE(dotShown());
}

TEST_F(AudioPlayer, NextAndPreviousWrapAroundTheList) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  panel().clickNext();
  EXPECT_EQ(logCount("3 : 9"), 1);
  EXPECT_EQ(currentId(), 4);
  EXPECT_EQ(panel().track->text, "Track 4");
  selectRow(9);
  panel().clickNext();
  EXPECT_EQ(logCount("9 : 9"), 1);
  EXPECT_EQ(currentId(), 0);
  EXPECT_EQ(panel().track->text, "Intro");
  EXPECT_TRUE(source().isPlaying());
  panel().clickPrev();
  EXPECT_EQ(currentId(), 9);
  EXPECT_EQ(panel().track->text, "Track 9");
  panel().clickPrev();
  EXPECT_EQ(currentId(), 8);
  EXPECT_EQ(highlighted(), 1);
  EXPECT_TRUE(row(8)->findChild("overBg")->activeSelf());
  EXPECT_FALSE(row(8)->findChild("bg")->activeSelf());
  EXPECT_TRUE(row(9)->findChild("bg")->activeSelf());
}

TEST_F(AudioPlayer, NextAndPreviousOnASingleRowReplayTheIntroFromTheStart) {
  audioCount("1");
  ASSERT_TRUE(openPlayer());
  selectRow(0);
  engine().runFor(0.2);
  panel().clickNext();
  EXPECT_EQ(logCount("0 : 0"), 1);
  EXPECT_EQ(currentId(), 0);
  EXPECT_FLOAT_EQ(source().time(), 0);
  EXPECT_TRUE(source().isPlaying());
  engine().runFor(0.2);
  panel().clickPrev();
  EXPECT_FLOAT_EQ(source().time(), 0);
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(AudioPlayer, TransportButtonsOnANewPanelDoNothing) {
  ASSERT_TRUE(openPlayer());
  panel().clickNext();
  panel().clickPrev();
  panel().clickStop();
  EXPECT_EQ(panel().currentItem, nullptr);
  EXPECT_FALSE(panel().isPlay);
  EXPECT_FALSE(source().hasClip());
  EXPECT_EQ(highlighted(), 0);
}

TEST_F(AudioPlayer, StopThenPlayStartsFromTheBeginning) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);  // the 200 s track
  engine().runFor(1);
  EXPECT_GT(panel().slider->value(), 0);
  panel().clickStop();
  EXPECT_FALSE(panel().isPlay);
  EXPECT_FALSE(dotShown());
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), 0);
  EXPECT_FLOAT_EQ(panel().slider->value(), 0);
  EXPECT_EQ(face(), "audio/play");
  panel().clickPlay();
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), 0);
  EXPECT_TRUE(panel().isPlay);
}

TEST_F(AudioPlayer, TimeTextShowsElapsedAndTotalMinutesAndSeconds) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  source().pause();  // isPlay stays true: the text follows the paused position
  struct Case {
    float at;
    const char* text;
  } cases[] = {{65.4f, "01:05 / 03:20"}, {59.9996f, "01:00 / 03:20"}, {0, "00:00 / 03:20"}, {199.9f, "03:19 / 03:20"}};
  for (const Case& c : cases) {
    source().setTime(c.at);
    engine().runFrames(1);
    EXPECT_EQ(panel().timeTxt->text, c.text) << c.at;
    EXPECT_FLOAT_EQ(panel().slider->value(), c.at / 200.0f) << c.at;
  }
}

TEST_F(AudioPlayer, ReleasingTheSliderSeeksAndPlays) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  panel().clickPlay();  // paused: the release plays and counts as playing again
  panel().sliderPointerDown();
  EXPECT_TRUE(panel().slide);
  panel().slider->setValue(0.25f);
  panel().sliderPointerUp();
  EXPECT_EQ(logCount("audioSource.clip.length : 200"), 1);
  EXPECT_EQ(logCount("time : 50"), 1);
  EXPECT_FLOAT_EQ(source().time(), 50);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_TRUE(panel().isPlay);
  EXPECT_TRUE(dotShown());
  EXPECT_EQ(face(), "audio/pause");
  engine().runFor(0.1);
  EXPECT_FLOAT_EQ(panel().slider->value(), 0.25f);
  engine().runFor(0.15);
  EXPECT_FALSE(panel().slide);
  EXPECT_GT(panel().slider->value(), 0.25f);
}

TEST_F(AudioPlayer, ReleasingTheSliderAtTheRightEndStopsAndRewinds) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  panel().sliderPointerDown();
  panel().slider->setValue(1);
  panel().sliderPointerUp();
  EXPECT_EQ(logCount("time : 200"), 1);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), 0);
  EXPECT_EQ(face(), "audio/play");
  EXPECT_FALSE(panel().isPlay);
  EXPECT_FALSE(dotShown());
  panel().clickPlay();
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), 0);
}

TEST_F(AudioPlayer, AFirstSliderPressPlaysTheIntroPausedUntilTheRelease) {
  ASSERT_TRUE(openPlayer());
  panel().sliderPointerDown();
  EXPECT_EQ(currentId(), 0);
  EXPECT_TRUE(source().hasClip());
  EXPECT_FALSE(source().isPlaying());
  panel().slider->setValue(0.5f);
  panel().sliderPointerUp();
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().time(), 0.25f);  // half of the 0.5 s intro
}

TEST_F(AudioPlayer, APressWithinTheSettleTimeKeepsTheSliderWhereTheChildHoldsIt) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  panel().sliderPointerDown();
  panel().slider->setValue(0.5f);
  panel().sliderPointerUp();
  engine().runFor(0.1);
  panel().sliderPointerDown();
  panel().slider->setValue(0.3f);
  engine().runFor(0.4);
  EXPECT_TRUE(panel().slide);
  EXPECT_FLOAT_EQ(panel().slider->value(), 0.3f);
}

TEST_F(AudioPlayer, TheDiscTurnsOnlyWhileSoundPlays) {
  ASSERT_TRUE(openPlayer());
  engine().runFor(2.5);  // the opening is over
  EXPECT_FLOAT_EQ(discAngle(), 0);
  selectRow(3);
  engine().runFor(1);
  // Ten degrees a second, clockwise on screen: the angle about z goes down from 360.
  EXPECT_NEAR(discAngle(), 350, 0.5);
  panel().clickPlay();
  float paused = discAngle();
  engine().runFor(1);
  EXPECT_FLOAT_EQ(discAngle(), paused);
  // A clip that plays to its end stops by itself; the player keeps counting it as playing.
  selectRow(0);
  engine().runFor(1);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(panel().isPlay);
  EXPECT_TRUE(dotShown());
  EXPECT_EQ(face(), "audio/pause");
  float ended = discAngle();
  engine().runFor(0.5);
  EXPECT_FLOAT_EQ(discAngle(), ended);
}

// A turn too small to show costs a redraw of the disc and shows nothing: the disc turns in steps of
// about a pixel at its rim (on a 1280 px window the app's disc is 291 px across: 0.39 degrees), and
// over time still at ten degrees a second.
TEST_F(AudioPlayer, TheDiscTurnsInStepsOfAboutAPixelAtItsRim) {
  ASSERT_TRUE(openPlayer());
  engine().setPixelsPerUnit(0.5f);
  engine().runFor(2.5);  // the opening is over
  Vec2 size;
  ASSERT_TRUE(CanvasRect::pixelSize(*panel().cd, panel().cd->localScale(), 0.5f, size));
  const float rim = 0.5f * size.x;
  selectRow(3);
  float last = discAngle(), turned = 0;
  int frames = 0, steps = 0;
  for (; frames < 120; ++frames) {
    engine().runFrames(1);
    float step = std::remainder(last - discAngle(), 360.0f);
    if (step == 0) continue;
    ++steps;
    turned += step;
    // At least a pixel, and at most that and one frame's turn (the frames here are a fixed 1/60 s).
    EXPECT_GE(step * kDegToRad * rim, 1.0f) << "frame " << frames;
    EXPECT_LT(step, kRadToDeg / rim + AudioContainer::kCdDegreesPerSecond / 60 + 1e-3f) << "frame " << frames;
    last = discAngle();
  }
  EXPECT_LT(steps, frames / 2);
  EXPECT_NEAR(turned, 20, 0.5f);
}

TEST_F(AudioPlayer, AMissingClipSelectsTheRowButPlaysNothing) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  source().pause();
  source().setTime(65.4f);
  engine().runFrames(1);
  float slider = panel().slider->value();
  selectRow(9);  // Track 009 has no file
  EXPECT_TRUE(logHas("Track 009"));
  engine().runFor(0.5);
  EXPECT_EQ(currentId(), 9);
  EXPECT_EQ(highlighted(), 1);
  EXPECT_EQ(panel().track->text, "Track 9");
  EXPECT_TRUE(panel().isPlay);
  EXPECT_TRUE(dotShown());
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FLOAT_EQ(panel().slider->value(), slider);
  EXPECT_EQ(panel().timeTxt->text, "01:05 / 03:20");
  panel().sliderPointerDown();
  panel().slider->setValue(0.5f);
  panel().sliderPointerUp();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioPlayer, ClipsOfLengthZeroLeaveTheSliderAlone) {
  ASSERT_TRUE(openPlayer());
  for (int r : {4, 5}) {  // an empty file, and a clip with no samples
    panel().slider->setValue(0.4f);
    selectRow(r);
    engine().runFor(0.2);
    EXPECT_EQ(currentId(), r);
    EXPECT_FALSE(source().isPlaying()) << r;
    EXPECT_FLOAT_EQ(panel().slider->value(), 0.4f) << r;
    panel().sliderPointerDown();
    panel().slider->setValue(0.6f);
    panel().sliderPointerUp();
    EXPECT_EQ(logCount("audioSource.clip.length : 0"), r == 4 ? 1 : 2);
    engine().runFor(0.3);
    EXPECT_FALSE(std::isnan(panel().slider->value()));
  }
}

TEST_F(AudioPlayer, CloseDestroysThePanelAndItsPendingWork) {
  ASSERT_TRUE(openPlayer());
  selectRow(3);
  panel().sliderPointerDown();
  panel().sliderPointerUp();
  panel().clickClose();
  engine().runFrames(1);
  EXPECT_EQ(engine().find("Canvas/gateContainer")->childCount(), 0u);
  EXPECT_EQ(engine().scheduler().pending(), 0u);
  engine().runFor(1);
  // A second opening starts empty.
  ASSERT_TRUE(openPlayer());
  EXPECT_EQ(panel().currentItem, nullptr);
  EXPECT_FALSE(panel().isPlay);
}

// [SECTION] A list longer than the panel

class LongAudioList : public AudioPlayer {
 protected:
  /// Forty rows of 190 units (8050 with the gaps and paddings) in a list 1200 high, the opening over.
  void SetUp() override {
    AudioPlayer::SetUp();
    audioCount("40");
    ASSERT_TRUE(openPlayer());
    engine().runFor(1);
    view_ = panel().contentContainer->parent()->get<ScrollView>();
    ASSERT_NE(view_, nullptr);
  }

  ScrollView& view() { return *view_; }
  /// A row's centre on the canvas.
  Vec2 centreOf(int i) {
    Vec3 p = row(i)->position();
    return {p.x, p.y};
  }
  /// The viewport's top and bottom edges on the canvas.
  float viewTop() { return view_->node().localToWorld({0, 600, 0}).y; }
  float viewBottom() { return view_->node().localToWorld({0, -600, 0}).y; }
  float scale() { return panel().Image->localScale().y; }

  /// A finger pressed at `from`, moved to `to` over a few frames, and lifted there.
  void drag(Vec2 from, Vec2 to) {
    Input& in = engine().input();
    in.pointerDown(0, from);
    engine().step();
    for (int k = 1; k <= 4; ++k) {
      in.pointerMove(0, from + (to - from) * (static_cast<float>(k) / 4));
      engine().step();
    }
    in.pointerUp(0, to);
    engine().step();
  }

 private:
  ScrollView* view_ = nullptr;
};

TEST_F(LongAudioList, ADragScrollsTheRowsWithTheFingerAndStopsAtTheEnds) {
  EXPECT_FLOAT_EQ(view().travel(), 8050 - 1200);
  // At the start the first row sits under the top padding.
  EXPECT_NEAR(centreOf(0).y + 95 * scale(), viewTop() - 30 * scale(), 0.01);
  float first = centreOf(0).y;

  drag(centreOf(5), centreOf(5) + Vec2{0, 600});
  EXPECT_NEAR(centreOf(0).y, first + 600, 0.05);
  EXPECT_NEAR(view().value(), 600 / scale() / 6850, 1e-5);
  // A drag that starts in the gap between two rows scrolls as well.
  Vec2 gap = (centreOf(4) + centreOf(5)) * 0.5f;
  drag(gap, gap + Vec2{0, 300});
  EXPECT_NEAR(centreOf(0).y, first + 900, 0.05);

  // Far past the bottom end: the list rests with its last row above the bottom padding.
  for (int k = 0; k < 6; ++k) drag({470, -500}, {470, 700});
  engine().runFrames(1);
  EXPECT_FLOAT_EQ(view().value(), 1);
  EXPECT_NEAR(centreOf(39).y - 95 * scale(), viewBottom() + 30 * scale(), 0.05);
  // And back past the top.
  for (int k = 0; k < 6; ++k) drag({470, 500}, {470, -700});
  EXPECT_FLOAT_EQ(view().value(), 0);
  EXPECT_NEAR(centreOf(0).y, first, 0.05);

  // None of those drags began a row's playback.
  EXPECT_EQ(panel().currentItem, nullptr);
  EXPECT_FALSE(logHas("click : "));

  // A sideways slide does not scroll a vertical list: it stays a tap of the row.
  drag(centreOf(4), centreOf(4) + Vec2{-300, 0});
  EXPECT_NEAR(centreOf(0).y, first, 0.05);
  EXPECT_EQ(currentId(), 4);
}

TEST_F(LongAudioList, ATapPlaysTheRowUnderTheFingerWhereverTheListIsScrolled) {
  struct Case {
    float scrolled;  // canvas units the list was dragged up first
    int row;         // the row then tapped, shown in the panel
    float wobble;    // how far the finger slides during the tap, below the drag threshold
  } cases[] = {{0, 3, 0}, {0, 4, 12}, {1200, 8, 0}, {2400, 15, -20}, {4000, 23, 0}, {7000, 39, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    panel().clickStop();
    if (c.scrolled > 0) drag({470, -600}, {470, -600 + c.scrolled});
    Vec2 at = centreOf(c.row);
    ASSERT_LT(at.y, viewTop()) << "the row is shown";
    ASSERT_GT(at.y, viewBottom()) << "the row is shown";
    drag(at, at + Vec2{0, c.wobble});
    EXPECT_EQ(currentId(), c.row);
    EXPECT_TRUE(panel().isPlay);
    EXPECT_EQ(panel().track->text, "Track " + std::to_string(c.row));
    EXPECT_EQ(highlighted(), 1);
    for (int k = 0; k < 6; ++k) drag({470, 500}, {470, -700});  // back to the top for the next case
  }
}

TEST_F(AudioPlayer, AListThatFitsThePanelDoesNotMove) {
  audioCount("5");
  ASSERT_TRUE(openPlayer());  // five rows: 1050 units in a list 1200 high
  engine().runFor(1);
  auto* view = panel().contentContainer->parent()->get<ScrollView>();
  EXPECT_FLOAT_EQ(view->travel(), 0);
  Vec3 before = row(0)->position();
  Vec3 p = row(4)->position();
  engine().input().pointerDown(0, {p.x, p.y});
  engine().step();
  engine().input().pointerMove(0, {p.x, p.y + 400});
  engine().step();
  EXPECT_EQ(row(0)->position(), before);
  engine().input().pointerUp(0, {p.x, p.y + 400});
  engine().step();
  EXPECT_EQ(row(0)->position(), before);
  EXPECT_EQ(panel().currentItem, nullptr) << "a drag is not a tap";
}

}  // namespace
