#include "platform/media/MoviePlayer.h"

#include "platform/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/SceneNode.h"
#include "platform/VideoSurface.h"
#include "platform/av/VideoPlayback.h"

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

VideoPlayback& MoviePlayer::playback() {
  if (!playback_) {
    MediaSystem& media = MediaSystem::of(engine());
    playback_ = std::make_unique<VideoPlayback>(media.device(), [](const std::string& line) { debugLog(line); });
    playback_->setLockstep(media.lockstep());
  }
  return *playback_;
}

void MoviePlayer::setUrl(const std::string& url) {
  url_ = url;
  shownSerial_ = 0;
  if (auto* surface = node().get<VideoSurface>()) surface->clear();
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

bool MoviePlayer::isPrepared() const { return playback_ && playback_->isPrepared(); }
double MoviePlayer::frameRate() const { return playback_ ? playback_->frameRate() : 0.0; }
int64_t MoviePlayer::frameCount() const { return playback_ ? playback_->frameCount() : 0; }
void MoviePlayer::play() { playback().play(); }
// Without a playback nothing plays: pausing or stopping it opens no sound output.
void MoviePlayer::pause() {
  if (playback_) playback_->pause();
}
void MoviePlayer::stop() {
  if (playback_) playback_->stop();
}
bool MoviePlayer::isPlaying() const { return playback_ && playback_->isPlaying(); }
int64_t MoviePlayer::frame() const { return playback_ ? playback_->frame() : 0; }
void MoviePlayer::setFrame(int64_t frame) { playback().setFrame(frame); }

void MoviePlayer::update() {
  if (!playback_) return;
  playback_->update(MediaSystem::of(engine()).playStep(engine().deltaTime()));
  // Decoding and playing run on the frame clock; only a new picture is a change to draw, and a
  // playing video needs no frame before its next picture is due.
  if (isPlaying()) engine().keepRunning(playback_->secondsToNextPicture());
  else if (!url_.empty() && !isPrepared()) engine().keepRunning();
  if (playback_->pictureSerial() != shownSerial_ && playback_->pixels()) {
    shownSerial_ = playback_->pictureSerial();
    if (auto* surface = node().get<VideoSurface>())
      surface->setPicture(playback_->pixels(), playback_->width(), playback_->height());
  }
  if (playback_->takeEndReached()) {
    auto handlers = endHandlers_;
    for (auto& h : handlers) h(this);
  }
}

void MoviePlayer::onDestroy() { playback_.reset(); }

void MoviePlayer::describe(ComponentTypeBuilder<MoviePlayer>& t) {
  t.property("url", &MoviePlayer::setUrl)
      .method("play", &MoviePlayer::play)
      .method("pause", &MoviePlayer::pause)
      .method("stop", &MoviePlayer::stop);
}
