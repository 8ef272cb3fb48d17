#pragma once
// AudioContainer: the audio player panel, the root of the template "Prefabs/mp3Player". The main
// screen makes a new panel under its gateContainer each time the player is opened and calls
// baseSetting() (builds one row per entry of the book's audio list: the intro, then the tracks)
// and, when that succeeds, init() (the opening animation; activates the panel). The child taps a
// row or the transport buttons, drags the progress slider to seek, and closes the panel, which
// destroys it with everything under it: nothing survives a close.
//
// Lifecycle: the template's root is authored inactive, so start() runs once, after init(), before
// the panel's first frame. The panel owns its rows (the children of `contentContainer`, which holds
// nothing else). Deferred work: the delayCall scheduled 0.2 s after a slider release (cancelled by
// the next press) and the opening tweens; both end with the panel.

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class AudioItem;
class SoundSource;
class UiSlider;
class UiText;

class AudioContainer : public Component {
 public:
  // Filled in the template, in this order (isPlay, slide, currentItem and itemTotal are the panel's own).
  SceneNode* dim = nullptr;              // backdrop with a UiImage, faded in on opening
  SceneNode* Image = nullptr;            // the panel body, zoomed in on opening
  SceneNode* cd = nullptr;               // the disc (a UiImage): rises on opening, turns while sound plays
  SceneNode* playerContainer = nullptr;  // transport bar; its child "play" shows the play/pause face
  UiText* track = nullptr;               // title of the current row
  SceneNode* greenDot = nullptr;         // shown exactly while isPlay
  SceneNode* contentContainer = nullptr; // parent of the rows, laid out as a list in child order
  SoundSource* audioSource = nullptr;
  UiText* timeTxt = nullptr;
  bool isPlay = false;  // the player counts as playing: the slider and the time text follow playback
  UiSlider* slider = nullptr;
  bool slide = false;   // a seek is in progress: playback leaves the slider alone
  SceneNode* currentItem = nullptr;  // the selected row; none until the first selection
  int itemTotal = 0;

  /// Most rows built from the audio count. A book has a few dozen tracks at most; this keeps the
  /// panel's nodes and memory small for a broken count, and Track 001..Track 999 cover every row.
  static constexpr int kMaxRows = 1000;
  static constexpr float kDimAlpha = 0.8f;
  static constexpr float kDimSeconds = 1;
  static constexpr float kImageFromScale = 0.5f;
  static constexpr float kImageScale = 0.97f;
  static constexpr float kImageSeconds = 0.5f;
  static constexpr float kCdFromScale = 1.3f;
  static constexpr float kCdStartFactor = -1.1f;  // the disc starts this many screen heights down
  static constexpr float kCdY = -36;
  static constexpr float kCdRiseSeconds = 1;
  static constexpr float kCdShrinkDelay = 1.2f;
  static constexpr float kCdShrinkSeconds = 1;
  static constexpr float kCdDegreesPerSecond = 10;
  static constexpr float kSeekSettle = 0.2f;

  void start() override;
  void update() override;

  // [Called by the main screen]
  /// Builds the rows from the book's audio list (none for a count below 1); false (one log line)
  /// when the list cannot be read or there is no contentContainer to hold the rows.
  bool baseSetting();
  /// Runs the opening animation and shows the panel.
  void init();

  // [Bound in the templates]
  void clickAudioItem(SceneNode* obj);
  void clickPlay();
  void clickStop();
  void clickNext();
  void clickPrev();
  void sliderPointerDown();
  void sliderPointerUp();
  void clickClose();

  // [Internal]
  /// Highlights the row at position `index` and makes it current.
  void buttonAct(int index);
  /// "play": sound now plays (the button shows "audio/pause"); "pause": it does not ("audio/play").
  void changePlayImage(const std::string& str);
  /// The `track` text becomes the current row's title.
  void changeTxt();
  void delayCall();

  static void describe(ComponentTypeBuilder<AudioContainer>& t);

 private:
  /// Turns the disc by the time since the last frame, in steps of about a pixel at its rim.
  void turnDisc();
  /// The number of rows the audio list asks for: 0 for a count below 1, at most kMaxRows;
  /// nothing (one log line) when the list has no count.
  std::optional<int> readItemTotal() const;
  /// Loads the row's clip into the source and plays it from the start.
  void playFromStart(const AudioItem& item);
  /// Next and previous: the row at `index` becomes current and plays from the start.
  void skipTo(int index);
  void setPlaying(bool on);

  float discDegrees_ = 0;  // turned by the clock, not yet shown
};
