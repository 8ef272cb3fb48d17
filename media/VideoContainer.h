#pragma once
// VideoContainer: the full-screen video screen of the main scene, on the root of the template
// "Prefabs/VideoScreen". The main screen sets `videoURL` and calls startMotion() to open it (a
// short zoom, the picture fading in; nothing plays until the first tap) and outVideo() to close it
// (the video stops and the screen shrinks to nothing; the node stays active). A tap on the video
// plays or pauses it, the seek bar and the time text follow it every frame, and at the end the
// play button shows "replay".
//
// Lifecycle: start() takes the MoviePlayer beside `videoImage`, subscribes to its end-reached
// event and closes the screen. Deferred work: the delayCall scheduled 0.2 s after a release of the
// seek bar (cancelled by the next press) and the opening tweens.

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class MoviePlayer;
class UiSlider;
class UiText;
class VideoSurface;

class VideoContainer : public Component {
 public:
  // Filled in the scene, in this order (videoPlayer, slide and endFlag are the screen's own).
  VideoSurface* videoImage = nullptr;  // shows the frames; its node also carries the MoviePlayer
  UiSlider* slider = nullptr;          // seek bar: 0 at the first frame, 1 at the end
  std::string videoURL;                // set by the main screen before startMotion()
  MoviePlayer* videoPlayer = nullptr;
  bool slide = false;    // the child holds the seek bar (and for 0.2 s after): the video leaves it alone
  bool endFlag = false;  // the end was reached: the button shows "replay", the next play starts at frame 0
  SceneNode* playBtn = nullptr;  // the play/pause button; shows a UiImage
  UiText* timeTxt = nullptr;
  SceneNode* videoUI = nullptr;  // the overlay of video controls

  static constexpr float kOpenScale = 0.5f;      // the screen zooms from this scale...
  static constexpr float kZoomSeconds = 0.5f;    // ...to 1 in this long
  static constexpr float kFadeDelay = 0.5f;      // the picture fades in after this long...
  static constexpr float kFadeSeconds = 1;       // ...over this long
  static constexpr float kSeekSettle = 0.2f;     // the slider follows the video again this long after a release

  void start() override;
  /// The per-frame steps (the slider, the play button's picture, the time text). They run in the
  /// frame's layout pass, after every per-frame call, so they follow the frame the player took in
  /// its own per-frame call this frame: a new picture and its slider and time show together.
  void layout() override;

  // [Called by the main screen]
  void startMotion();
  void outVideo();

  // [Bound to controls]
  void clickPlay();
  void toggleVideoUI();
  void sliderPointerDown();
  void sliderPointerUp();
  void clickClose();

  // [Called by the player, scheduled]
  void OnMovieFinished(MoviePlayer* player);
  void delayCall();

  /// "mm:ss / mm:ss" of frame `frame` of `frameCount` at `frameRate`, computed in 32-bit floats.
  static std::string timeText(int64_t frame, int64_t frameCount, double frameRate);

  static void describe(ComponentTypeBuilder<VideoContainer>& t);

 private:
  /// Takes the player from the node of `videoImage` once, subscribing to its end event.
  bool bindPlayer();
  bool subscribed_ = false;
};
