#pragma once
// Plays a video file given by URL (a path in the media folder) into the VideoSurface on the
// same node: prepared flag once frame rate and frame count are known, play, pause, stop,
// playing flag, current frame (read and set, frame-accurate), frame count and rate, and an
// end-reached event, delivered on the main thread during this component's per-frame call.
//
// A video left stopped for kReleaseSeconds lets its decoder go (and with the last one, FFmpeg's
// libraries): the surface keeps its picture and the player still answers as prepared, at
// frame 0; playing or setting a frame opens the file again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class VideoPlayback;
class VideoSurface;

class MoviePlayer : public Component {
 public:
  using EndHandler = std::function<void(MoviePlayer*)>;

  MoviePlayer();
  ~MoviePlayer() override;

  /// Opens the video at `url`, the media folder followed by a relative path, through the content
  /// folder's confined lookup; a URL that names no file, or one outside, never becomes prepared.
  void setUrl(const std::string& url);
  const std::string& url() const { return url_; }
  bool isPrepared() const;
  double frameRate() const;
  int64_t frameCount() const;
  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  int64_t frame() const;
  void setFrame(int64_t frame);

  /// Subscribes to the end-reached event.
  void addEndReached(EndHandler handler) { endHandlers_.push_back(std::move(handler)); }

  void update() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<MoviePlayer>& t);

  /// Engine seconds a stopped video is kept open.
  static constexpr double kReleaseSeconds = 2.0;
  /// The decoder was let go (tests).
  bool released() const { return released_; }

 private:
  VideoPlayback& playback();
  void open(bool clearSurface);
  void reopen();
  void releaseWhenIdle();

  std::unique_ptr<VideoPlayback> playback_;
  // Stopped: the engine seconds since. Released: what the player answers until it is prepared
  // again, and what was asked of it meanwhile.
  bool stopped_ = false;
  double stoppedSeconds_ = 0;
  bool released_ = false;
  bool closed_ = false;  // released and not opening again yet
  double releasedRate_ = 0;
  int64_t releasedCount_ = 0;
  int64_t wantFrame_ = -1;
  bool wantPlay_ = false;
  std::vector<EndHandler> endHandlers_;
  std::string url_;
  uint64_t shownSerial_ = 0;
};
