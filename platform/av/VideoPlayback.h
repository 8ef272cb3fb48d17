#pragma once
// Plays one video file: pictures as RGBA8 (or BGRA8), sound through a SoundVoice on the AudioDevice.
//
// open() starts worker threads that read the file (pictures into a small fixed queue, the
// sound track into one clip); everything the owner sees changes only inside update(), which
// the owner calls once per engine frame on the main thread. The picture follows the sound's
// clock when the device really plays, else the engine time given to update(); after a stall it
// follows neither jump (VideoClock.h).
// Lockstep (the default on a Clock device): update() waits, bounded, for the worker to
// deliver what the frame shows, so a run shows the same pictures every time.
// A file that is missing, truncated, not a video or too large never becomes prepared and
// writes one log line. Destroying the player stops and joins its threads.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/FileSource.h"
#include "platform/base/PixelOrder.h"
#include "platform/av/AvLog.h"

class AudioDevice;
class SoundVoice;

class VideoPlayback {
 public:
  /// Lines go to `log`, or to the device's log when it is empty.
  explicit VideoPlayback(AudioDevice& device, AvLog log = {});
  ~VideoPlayback();
  VideoPlayback(const VideoPlayback&) = delete;
  VideoPlayback& operator=(const VideoPlayback&) = delete;

  /// Closes any open video and starts opening `path`; prepared some update() calls later.
  void open(const std::string& path);
  /// The same for a video read through `opener` (called here, once for the pictures and once
  /// for the sound); `name` is shown in log lines. A null source never becomes prepared.
  void open(const FileOpener& opener, const std::string& name);
  /// Stops, joins the worker threads and drops the video.
  void close();
  const std::string& path() const { return path_; }

  /// True once frame rate, frame count, the first picture and the sound are in.
  bool isPrepared() const { return prepared_; }
  double frameRate() const { return prepared_ ? frameRate_ : 0.0; }
  int64_t frameCount() const { return prepared_ ? frameCount_ : 0; }
  int width() const { return prepared_ ? width_ : 0; }
  int height() const { return prepared_ ? height_ : 0; }
  /// True when the file has a sound track that plays on the device.
  bool hasSound() const;

  /// Plays from the current frame; from frame 0 after the end was reached. Before the
  /// video is prepared, playing starts once it is.
  void play();
  /// Stops playing and keeps the frame.
  void pause();
  /// Stops playing and rewinds to frame 0.
  void stop();
  bool isPlaying() const { return playing_; }

  /// The frame shown (or, right after setFrame, the frame being sought).
  int64_t frame() const { return frame_; }
  /// Shows exactly frame `n` (clamped to the video); playing goes on from there.
  void setFrame(int64_t n);

  /// True once each time the video played to its end; reading clears it.
  bool takeEndReached();

  /// The current picture, width() x height() in pixelOrder(), rows top to bottom; null before the
  /// first. Valid until the next update(), open() or close().
  const uint8_t* pixels() const;
  /// The same picture as a share of its buffer, for showing it without a copy: the buffer is not
  /// decoded into again while a share is held (it outlives close() too). Null before the first.
  std::shared_ptr<const uint8_t> sharedPixels() const;
  /// Grows by one each time a new picture becomes current.
  uint64_t pictureSerial() const { return serial_; }

  /// Advances the clock by `dt` engine seconds and takes the pictures that are due.
  void update(double dt);
  /// While playing: seconds of play until the picture after the current one is due (0 while a
  /// seek or the opening waits for a picture); how long the owner may leave update() uncalled.
  double secondsToNextPicture() const;

  void setLockstep(bool on) { lockstep_ = on; }
  bool lockstep() const { return lockstep_; }
  /// Decoder threads, taken at the next open(); 1 by default (0: FFmpeg picks).
  void setDecodeThreads(int threads) { threads_ = threads; }
  /// The byte order pictures are decoded in, taken at the next open(); RGBA by default.
  void setPixelOrder(PixelOrder order) { order_ = order; }
  /// The byte order of pixels(): that of the video open now.
  PixelOrder pixelOrder() const { return openOrder_; }

  /// Pictures decoded ahead; with the shown one and the one in the works this bounds memory.
  static constexpr int kQueueFrames = 2;
  /// Longest a lockstep update() waits for the worker, in seconds.
  static constexpr double kLockstepWait = 5.0;

 private:
  struct Job;  // worker threads and the state they share (VideoPlayback.cpp)
  struct Picture;

  void flushLogs();
  void prepare();
  void advanceClock(double dt);
  void takePictures();
  void checkEnd();
  void requestSeek(int64_t n);
  int64_t dueFrame() const;

  AvLog log_;
  bool wantSound_ = false;
  std::unique_ptr<SoundVoice> voice_;
  std::unique_ptr<Job> job_;
  std::unique_ptr<Picture> current_;
  std::string path_;
  int threads_ = 1;
  PixelOrder order_ = PixelOrder::Rgba;
  PixelOrder openOrder_ = PixelOrder::Rgba;
  bool lockstep_ = false;

  bool prepared_ = false;
  bool failed_ = false;
  bool playing_ = false;
  bool playWanted_ = false;  // play() came before the video was prepared
  bool ended_ = false;       // played to the end; play() starts again from frame 0
  bool endPending_ = false;
  bool seeking_ = false;     // waiting for the picture of a seek
  bool lateLogged_ = false;
  int64_t seekTarget_ = 0;
  double frameRate_ = 0.0;
  int64_t frameCount_ = 0;
  int width_ = 0;
  int height_ = 0;
  int64_t frame_ = 0;
  double clock_ = 0.0;       // seconds of video time at the current frame
  uint64_t serial_ = 0;
};
