#include "platform/media/MoviePlayer.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/VideoSurface.h"
#include "platform/av/VideoPlayback.h"

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

VideoPlayback& MoviePlayer::playback() {
  if (!playback_) {
    MediaSystem& media = MediaSystem::of(engine());
    playback_ = std::make_unique<VideoPlayback>(media.device(), [](const std::string& line) { debugLog(line); });
    playback_->setLockstep(media.lockstep());
    playback_->setPixelOrder(media.pixelOrder());
  }
  return *playback_;
}

void MoviePlayer::setUrl(const std::string& url) {
  url_ = url;
  open(true);
}

void MoviePlayer::open(bool clearSurface) {
  stopped_ = released_ = closed_ = wantPlay_ = false;
  wantFrame_ = -1;
  if (clearSurface) {
    shownSerial_ = 0;
    if (auto* surface = node().get<VideoSurface>()) surface->clear();
  }
  const std::string& url = url_;
  // The file is read through the content folder's confined lookup, and only from its media folder.
  const ContentFiles& files = engine().content();
  std::optional<std::string> name = files.nameOf(url);
  if (!name || !name->starts_with("media/")) {
    if (!url.empty()) debugLog("MoviePlayer: refused the video \"" + url + "\": it is not in the media folder");
    playback().open([] { return std::unique_ptr<FileSource>(); }, url);
    return;
  }
  playback().open([&files, name = *name] { return files.open(name); }, url);
}

bool MoviePlayer::isPrepared() const { return released_ || (playback_ && playback_->isPrepared()); }
double MoviePlayer::frameRate() const {
  if (released_) return releasedRate_;
  return playback_ ? playback_->frameRate() : 0.0;
}
int64_t MoviePlayer::frameCount() const {
  if (released_) return releasedCount_;
  return playback_ ? playback_->frameCount() : 0;
}
void MoviePlayer::play() {
  stopped_ = false;
  if (!released_) return playback().play();
  reopen();
  wantPlay_ = true;
}
// Without a playback nothing plays: pausing or stopping it opens no sound output.
void MoviePlayer::pause() {
  if (released_) wantPlay_ = false;
  else if (playback_) playback_->pause();
}
void MoviePlayer::stop() {
  if (!playback_) return;
  if (!stopped_) stoppedSeconds_ = 0;
  stopped_ = true;
  if (released_) {
    wantPlay_ = false;
    wantFrame_ = -1;
    return;
  }
  playback_->stop();
}
bool MoviePlayer::isPlaying() const {
  if (released_) return wantPlay_;
  return playback_ && playback_->isPlaying();
}
int64_t MoviePlayer::frame() const {
  if (released_) return std::max<int64_t>(wantFrame_, 0);
  return playback_ ? playback_->frame() : 0;
}
void MoviePlayer::setFrame(int64_t frame) {
  stopped_ = false;
  if (!released_) return playback().setFrame(frame);
  reopen();
  wantFrame_ = std::clamp<int64_t>(frame, 0, std::max<int64_t>(releasedCount_ - 1, 0));
}

// [SECTION] Letting a stopped video go
// The released player answers from what it knew; once the file is open again, what was asked
// meanwhile (a frame, playing) is passed on in the order the video screen asks it.

void MoviePlayer::reopen() {
  if (!closed_) return;  // already opening
  bool keepPlay = wantPlay_, keepStopped = stopped_;
  int64_t keepFrame = wantFrame_;
  open(false);
  released_ = true;  // still answering as before until prepared
  wantPlay_ = keepPlay;
  wantFrame_ = keepFrame;
  stopped_ = keepStopped;
}

void MoviePlayer::releaseWhenIdle() {
  if (released_) {
    if (!playback_->isPrepared()) return;
    released_ = false;
    if (wantFrame_ >= 0) playback_->setFrame(wantFrame_);
    if (wantPlay_) playback_->play();
    wantFrame_ = -1;
    wantPlay_ = false;
    return;
  }
  if (!stopped_ || !playback_->isPrepared() || playback_->isPlaying()) return;
  stoppedSeconds_ += engine().deltaTime();
  if (stoppedSeconds_ < kReleaseSeconds) return;
  releasedRate_ = playback_->frameRate();
  releasedCount_ = playback_->frameCount();
  playback_->close();
  stopped_ = false;
  released_ = closed_ = true;  // the surface keeps the picture it shows
}

void MoviePlayer::update() {
  if (!playback_) return;
  playback_->update(MediaSystem::of(engine()).playStep(engine().deltaTime()));
  // Decoding and playing run on the frame clock; only a new picture is a change to draw, and a
  // playing video needs no frame before its next picture is due.
  bool opening = !url_.empty() && !closed_ && !playback_->isPrepared();
  if (!released_ && isPlaying()) engine().keepRunning(playback_->secondsToNextPicture());
  else if (opening) engine().keepRunning();
  if (playback_->pictureSerial() != shownSerial_ && playback_->pixels()) {
    shownSerial_ = playback_->pictureSerial();
    if (auto* surface = node().get<VideoSurface>())
      surface->setPicture(playback_->sharedPixels(), playback_->width(), playback_->height(), playback_->pixelOrder());
  }
  if (playback_->takeEndReached()) {
    auto handlers = endHandlers_;
    for (auto& h : handlers) h(this);
  }
  releaseWhenIdle();
}

void MoviePlayer::onDestroy() { playback_.reset(); }

void MoviePlayer::describe(ComponentTypeBuilder<MoviePlayer>& t) {
  t.property("url", &MoviePlayer::setUrl)
      .method("play", &MoviePlayer::play)
      .method("pause", &MoviePlayer::pause)
      .method("stop", &MoviePlayer::stop);
}
