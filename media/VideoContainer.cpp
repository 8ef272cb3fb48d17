/*
 * Opens, closes and controls the video screen around one MoviePlayer. The control handlers command
 * the player and set flags, and layout turns the player's state, slide and endFlag into the
 * slider, button picture and time text. The player pointer is filled by bindPlayer, and since
 * start, startMotion and outVideo each call it, whichever runs first does the binding.
 */
#include "media/VideoContainer.h"

#include "platform/draw/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/media/MoviePlayer.h"
#include "core/NumberText.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"
#include "platform/widgets/VideoSurface.h"

// [SECTION] Life

bool VideoContainer::bindPlayer() {
  if (subscribed_) return videoPlayer != nullptr;
  // Set before the lookup, so a failed search is made and logged once and the end event is never
  // subscribed twice; later calls just report whether a player was found.
  subscribed_ = true;
  Lookup need("VideoContainer", "bindPlayer");
  videoPlayer = need.field(videoImage, "videoImage") ? need.component<MoviePlayer>(&videoImage->node()) : nullptr;
  if (!videoPlayer) return false;
  videoPlayer->addEndReached([this](MoviePlayer* player) { OnMovieFinished(player); });
  return true;
}

void VideoContainer::start() {
  // Missing parts are said once here; every operation then skips what is not there.
  Lookup need("VideoContainer", "start");
  need.field(slider, "slider");
  need.field(playBtn, "playBtn");
  need.field(timeTxt, "timeTxt");
  need.field(videoUI, "videoUI");
  bindPlayer();
  outVideo();
}

// [SECTION] Opening and closing

void VideoContainer::startMotion() {
  Tweens& tweens = engine().tweens();
  if (videoImage) tweens.fade(*videoImage, 0, 0);
  endFlag = false;
  if (bindPlayer()) videoPlayer->setUrl(videoURL);
  tweens.scale(node(), kOpenScale, 0);
  tweens.scale(node(), 1, kZoomSeconds).ease(Ease::OutQuint);
  // The delay equals the zoom's 0.5 s, so the picture starts to appear as the zoom ends and is
  // fully shown after 1.5 s.
  if (videoImage) tweens.fade(*videoImage, 1, kFadeSeconds).delay(kFadeDelay);
  if (videoUI) videoUI->setActive(false);
}

void VideoContainer::outVideo() {
  if (bindPlayer()) videoPlayer->stop();
  // A zoom still running from the opening would otherwise bring the closed screen back.
  engine().tweens().kill(node());
  node().setLocalScale({0, 0, 0});
}

// [SECTION] Per frame

std::string VideoContainer::timeText(int64_t frame, int64_t frameCount, double frameRate) {
  // The rate must be above 0, which layout checks before calling. Frame 750 of 1500 at 25 frames a
  // second gives 30 s of 60 s.
  float rate = static_cast<float>(frameRate);
  float elapsed = static_cast<float>(frame) / rate;
  float total = static_cast<float>(frameCount) / rate;
  return formatMinutesSeconds(elapsed) + " / " + formatMinutesSeconds(total);
}

void VideoContainer::layout() {
  if (!started() || !videoPlayer) return;
  if (!slide && slider) {
    float count = static_cast<float>(videoPlayer->frameCount());
    // A count of 0 puts the slider at 0 instead of dividing by zero.
    slider->setValue(count > 0 ? static_cast<float>(videoPlayer->frame()) / count : 0.0f);
  }
  const char* face = "play";
  if (videoPlayer->isPlaying()) {
    // Playback clears the flag, so replay shows only between the end of the video and the next
    // play.
    endFlag = false;
    face = "pause";
  } else if (endFlag) {
    face = "replay";
  }
  if (auto* image = playBtn ? playBtn->get<UiImage>() : nullptr) image->setSprite(face);
  if (videoPlayer->isPrepared() && timeTxt && videoPlayer->frameRate() > 0) {
    std::string shown = timeText(videoPlayer->frame(), videoPlayer->frameCount(), videoPlayer->frameRate());
    if (shown != timeTxt->text) {
      timeTxt->text = std::move(shown);
      engine().markChanged();
    }
  }
}

// [SECTION] Controls

void VideoContainer::clickPlay() {
  if (!videoPlayer) return;
  if (videoPlayer->isPlaying()) {
    videoPlayer->pause();
    if (videoUI) videoUI->setActive(true);
  } else {
    // After the end, play restarts from frame 0; after a plain pause the frame is left alone and
    // playback resumes there. endFlag itself is cleared by layout once the player runs.
    if (endFlag) videoPlayer->setFrame(0);
    videoPlayer->play();
    if (videoUI) videoUI->setActive(false);
  }
}

void VideoContainer::toggleVideoUI() {
  debugLog("toggleVideoUI");
  clickPlay();
  if (videoUI) videoUI->setActive(!videoUI->activeSelf());
}

void VideoContainer::sliderPointerDown() {
  // An earlier release's delayCall must not end this press's hold on the slider.
  cancelInvoke("delayCall");
  slide = true;
  if (videoPlayer) videoPlayer->pause();
  if (videoUI) videoUI->setActive(true);
}

void VideoContainer::sliderPointerUp() {
  if (videoPlayer && slider) {
    float target = slider->value() * static_cast<float>(videoPlayer->frameCount());
    videoPlayer->setFrame(static_cast<int64_t>(target));
  }
  if (videoPlayer) videoPlayer->play();
  // The video plays again at once, but slide holds for 0.2 s so layout does not move the slider
  // back to a frame from before the seek.
  invoke("delayCall", kSeekSettle);
  if (videoUI) videoUI->setActive(false);
}

void VideoContainer::delayCall() { slide = false; }

void VideoContainer::clickClose() {
  // The main screen's controller closes the screen; it sits on the main camera's node.
  Lookup need("VideoContainer", "clickClose");
  SceneNode* camera = mainCamera(engine());
  Component* controller = camera ? camera->get("MainScript") : nullptr;
  // Without the controller the reason is logged and the screen stays open, since closing is left
  // to the main screen.
  if (!need.check(controller, "no MainScript on the main camera")) return;
  controller->call("closeVideo");
}

void VideoContainer::OnMovieFinished(MoviePlayer* player) {
  debugLog("Event for movie end called");
  // The stop is needed for replay to show: layout clears endFlag as long as the player reports
  // playing.
  if (player) player->stop();
  endFlag = true;
  if (videoUI) videoUI->setActive(true);
}

void VideoContainer::describe(ComponentTypeBuilder<VideoContainer>& t) {
  t.field("videoImage", &VideoContainer::videoImage)
      .field("slider", &VideoContainer::slider)
      .field("videoURL", &VideoContainer::videoURL)
      .field("playBtn", &VideoContainer::playBtn)
      .field("timeTxt", &VideoContainer::timeTxt)
      .field("videoUI", &VideoContainer::videoUI)
      .method("startMotion", &VideoContainer::startMotion)
      .method("outVideo", &VideoContainer::outVideo)
      .method("clickPlay", &VideoContainer::clickPlay)
      .method("toggleVideoUI", &VideoContainer::toggleVideoUI)
      .method("sliderPointerDown", &VideoContainer::sliderPointerDown)
      .method("sliderPointerUp", &VideoContainer::sliderPointerUp)
      .method("clickClose", &VideoContainer::clickClose)
      .method("delayCall", &VideoContainer::delayCall);
}
