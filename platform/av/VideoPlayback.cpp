#include "platform/av/VideoPlayback.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/av/AudioDevice.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundVoice.h"
#include "platform/av/VideoClock.h"
#include "platform/av/VideoDecoder.h"
#include "platform/av/VideoSound.h"

// [SECTION] Worker threads
//
// The picture worker decodes ahead into a fixed set of picture buffers: it takes a spare one,
// fills it and queues it; the main thread takes queued pictures when they are due and gives
// the one it showed back as spare. A seek drops the queue and bumps the generation, so a
// picture decoded for an older position is given back unseen. The shown picture's buffer may be
// shared (sharedPixels: a video surface shows it without a copy); a picture whose buffer is
// still held elsewhere waits in `held` and becomes spare once it is not, so the worker never
// writes a buffer someone still shows. Only the main thread shares buffers or drops shares.

struct VideoPlayback::Picture {
  std::shared_ptr<std::vector<uint8_t>> rgba;
  int64_t index = 0;
};

struct VideoPlayback::Job {
  std::mutex mutex;
  std::condition_variable toWorker;
  std::condition_variable toMain;

  // Written by the picture worker.
  bool opened = false;
  bool failed = false;
  VideoInfo info;
  bool atEnd = false;  // no picture is left after the queued ones
  std::deque<std::unique_ptr<Picture>> queue;
  std::vector<std::unique_ptr<Picture>> spare;
  // Written by the main thread: shown pictures whose buffers are still shared.
  std::vector<std::unique_ptr<Picture>> held;
  // Written by the sound worker.
  bool soundDone = false;
  std::shared_ptr<const SoundClip> sound;
  // Written by the main thread.
  uint64_t generation = 0;
  bool seekWanted = false;
  int64_t seekFrame = 0;
  bool quit = false;
  std::atomic<bool> cancel{false};
  // Log lines wait here for the main thread.
  std::vector<std::string> lines;

  std::thread pictures;
  std::thread sounds;

  void logLine(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  }
  void runPictures(std::unique_ptr<FileSource> source, const std::string& path, int threads, PixelOrder order);
  // Main thread, with the mutex held: a picture shown is given back (held while shared).
  void giveBack(std::unique_ptr<Picture> picture) {
    if (picture->rgba.use_count() > 1) held.push_back(std::move(picture));
    else spare.push_back(std::move(picture));
  }
  // Main thread, with the mutex held: held pictures nobody shares any more become spare.
  bool releaseHeld() {
    bool any = false;
    for (size_t i = 0; i < held.size();) {
      if (held[i]->rgba.use_count() > 1) {
        ++i;
        continue;
      }
      spare.push_back(std::move(held[i]));
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
      any = true;
    }
    return any;
  }
  void runSound(std::unique_ptr<FileSource> source, const std::string& path);
};

void VideoPlayback::Job::runPictures(std::unique_ptr<FileSource> source, const std::string& path, int threads,
                                     PixelOrder order) {
  VideoDecoder decoder([this](const std::string& line) { logLine(line); });
  bool ok = decoder.open(std::move(source), path, threads);
  std::unique_lock lock(mutex);
  if (!ok) {
    failed = true;
    toMain.notify_all();
    return;
  }
  info = decoder.info();
  size_t bytes = static_cast<size_t>(info.width) * info.height * 4;
  // The shown picture, the one shown before it (still held until its surface takes the new
  // one), the queued ones and the one being decoded.
  for (int i = 0; i < kQueueFrames + 3; ++i) {
    auto picture = std::make_unique<Picture>();
    picture->rgba = std::make_shared<std::vector<uint8_t>>(bytes);
    spare.push_back(std::move(picture));
  }
  opened = true;
  toMain.notify_all();

  for (;;) {
    toWorker.wait(lock, [&] { return quit || seekWanted || (!atEnd && !spare.empty()); });
    if (quit) return;
    if (seekWanted) {
      seekWanted = false;
      uint64_t gen = generation;
      int64_t n = seekFrame;
      lock.unlock();
      bool found = decoder.seek(n);
      lock.lock();
      if (gen == generation && !found) atEnd = true;
      toMain.notify_all();
      continue;
    }
    std::unique_ptr<Picture> picture = std::move(spare.back());
    spare.pop_back();
    uint64_t gen = generation;
    lock.unlock();
    int64_t index = decoder.next(picture->rgba->data(), order);
    lock.lock();
    if (gen != generation || seekWanted || index < 0) {
      if (gen == generation && !seekWanted && index < 0) atEnd = true;
      spare.push_back(std::move(picture));
    } else {
      picture->index = index;
      queue.push_back(std::move(picture));
    }
    toMain.notify_all();
  }
}

void VideoPlayback::Job::runSound(std::unique_ptr<FileSource> source, const std::string& path) {
  auto clip = decodeVideoSound(std::move(source), path, cancel, [this](const std::string& line) { logLine(line); });
  std::lock_guard lock(mutex);
  sound = std::move(clip);
  soundDone = true;
  toMain.notify_all();
}

// Checks `ready` and, in lockstep, waits for it up to the lockstep limit.
template <class Ready>
static bool waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, bool wait,
                    Ready ready) {
  if (ready()) return true;
  if (!wait) return false;
  auto limit = std::chrono::duration<double>(VideoPlayback::kLockstepWait);
  return cv.wait_until(lock, std::chrono::steady_clock::now() +
                                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit),
                       ready);
}

// [SECTION] Opening and closing

VideoPlayback::VideoPlayback(AudioDevice& device, AvLog log)
    : log_(log ? std::move(log) : device.log()),
      wantSound_(device.hasOutput()),
      voice_(std::make_unique<SoundVoice>(device)),
      lockstep_(device.mode() == AudioMode::Clock) {}

VideoPlayback::~VideoPlayback() { close(); }

void VideoPlayback::open(const std::string& path) {
  open([path]() -> std::unique_ptr<FileSource> { return path.empty() ? nullptr : openPlainFile(path); }, path);
}

void VideoPlayback::open(const FileOpener& opener, const std::string& name) {
  close();
  path_ = name;
  job_ = std::make_unique<Job>();
  Job& job = *job_;
  job.soundDone = !wantSound_;
  // Both sources are opened here, on the caller's thread, before the workers take them.
  std::unique_ptr<FileSource> pictures = opener();
  std::unique_ptr<FileSource> sound = wantSound_ && pictures ? opener() : nullptr;
  openOrder_ = order_;
  job.pictures = std::thread([&job, source = std::move(pictures), name, threads = threads_, order = order_]() mutable {
    job.runPictures(std::move(source), name, threads, order);
  });
  if (wantSound_) {
    job.sounds = std::thread([&job, source = std::move(sound), name]() mutable { job.runSound(std::move(source), name); });
  }
}

void VideoPlayback::close() {
  if (job_) {
    {
      std::lock_guard lock(job_->mutex);
      job_->quit = true;
    }
    job_->cancel = true;
    job_->toWorker.notify_all();
    if (job_->pictures.joinable()) job_->pictures.join();
    if (job_->sounds.joinable()) job_->sounds.join();
    flushLogs();
    job_.reset();
  }
  voice_->setClip(nullptr);
  current_.reset();
  prepared_ = failed_ = playing_ = playWanted_ = ended_ = endPending_ = seeking_ = false;
  lateLogged_ = false;
  frameRate_ = 0.0;
  frameCount_ = 0;
  width_ = height_ = 0;
  frame_ = 0;
  clock_ = 0.0;
}

void VideoPlayback::flushLogs() {
  if (!job_) return;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(job_->mutex);
    lines.swap(job_->lines);
  }
  for (const auto& line : lines) avLogLine(log_, line);
}

void VideoPlayback::prepare() {
  Job& job = *job_;
  std::unique_lock lock(job.mutex);
  auto ready = [&] {
    return job.failed || (job.opened && job.soundDone && (!job.queue.empty() || job.atEnd));
  };
  if (!waitFor(lock, job.toMain, lockstep_, ready)) {
    if (lockstep_ && !lateLogged_) {
      lateLogged_ = true;
      job.lines.push_back("video decoding is late: " + path_);
    }
    return;
  }
  if (job.failed) {
    failed_ = true;
    return;
  }
  if (job.queue.empty()) {
    failed_ = true;
    job.lines.push_back("video has no pictures: " + path_);
    return;
  }
  frameRate_ = job.info.frameRate;
  frameCount_ = job.info.frameCount;
  width_ = job.info.width;
  height_ = job.info.height;
  current_ = std::move(job.queue.front());
  job.queue.pop_front();
  frame_ = current_->index;
  clock_ = static_cast<double>(std::max<int64_t>(frame_, 0)) / frameRate_;
  ++serial_;
  std::shared_ptr<const SoundClip> sound = std::move(job.sound);
  lock.unlock();
  job.toWorker.notify_one();

  prepared_ = true;
  if (sound) voice_->setClip(std::move(sound));
  if (playWanted_) {
    playWanted_ = false;
    play();
  }
}

// [SECTION] Per frame

void VideoPlayback::update(double dt) {
  if (!job_) return;
  if (!(dt > 0.0)) dt = 0.0;  // also NaN
  if (!prepared_ && !failed_) prepare();
  if (prepared_) {
    voice_->update(dt);
    if (playing_ && !seeking_) advanceClock(dt);
    takePictures();
    if (playing_ && !seeking_) checkEnd();
  }
  flushLogs();
}

double VideoPlayback::secondsToNextPicture() const {
  if (!prepared_ || seeking_ || !playing_) return 0;
  double next = static_cast<double>(dueFrame() + 1) / frameRate_;
  return std::max(0.0, next - clock_);
}

void VideoPlayback::advanceClock(double dt) {
  bool sounding = voice_->audible() && voice_->isPlaying();
  VideoClock clock{clock_};
  if (clock.advance(dt, sounding ? static_cast<double>(voice_->time()) : -1.0))
    voice_->setTime(static_cast<float>(clock.seconds));  // the sound ran on through a stall
  clock_ = clock.seconds;
}

int64_t VideoPlayback::dueFrame() const {
  return std::max<int64_t>(0, static_cast<int64_t>(std::floor(clock_ * frameRate_ + 1e-6)));
}

void VideoPlayback::takePictures() {
  Job& job = *job_;
  int64_t due = dueFrame();
  bool wasSeeking = seeking_;
  std::unique_lock lock(job.mutex);
  auto take = [&] {
    bool took = job.releaseHeld();
    while (!job.queue.empty() && (seeking_ || job.queue.front()->index <= due)) {
      if (current_) job.giveBack(std::move(current_));
      current_ = std::move(job.queue.front());
      job.queue.pop_front();
      frame_ = current_->index;
      ++serial_;
      seeking_ = false;
      took = true;
    }
    if (seeking_ && job.atEnd) seeking_ = false;  // nothing from there on: keep the old picture
    if (took) job.toWorker.notify_one();
    return !seeking_ && (job.atEnd || !job.queue.empty() || (current_ && current_->index >= due));
  };
  if (!waitFor(lock, job.toMain, lockstep_, take) && lockstep_ && !lateLogged_) {
    lateLogged_ = true;
    job.lines.push_back("video decoding is late: " + path_);
  }
  lock.unlock();
  if (wasSeeking && !seeking_ && playing_) {
    voice_->setTime(static_cast<float>(clock_));
    voice_->play();
  }
}

void VideoPlayback::checkEnd() {
  bool drained = false;
  {
    std::lock_guard lock(job_->mutex);
    drained = job_->atEnd && job_->queue.empty();
  }
  double at = clock_ * frameRate_ + 1e-6;
  int64_t shown = current_ ? current_->index : -1;
  bool pastLast = drained && at >= static_cast<double>(shown + 1);
  bool pastCount = at >= static_cast<double>(frameCount_) && shown >= frameCount_ - 1;
  if (!pastLast && !pastCount) return;
  playing_ = false;
  ended_ = true;
  endPending_ = true;
  voice_->pause();
}

// [SECTION] Control

bool VideoPlayback::hasSound() const { return prepared_ && voice_->audible(); }

const uint8_t* VideoPlayback::pixels() const { return current_ ? current_->rgba->data() : nullptr; }

std::shared_ptr<const uint8_t> VideoPlayback::sharedPixels() const {
  if (!current_) return nullptr;
  return std::shared_ptr<const uint8_t>(current_->rgba, current_->rgba->data());
}

bool VideoPlayback::takeEndReached() {
  bool reached = endPending_;
  endPending_ = false;
  return reached;
}

void VideoPlayback::play() {
  if (!job_ || failed_) return;
  if (!prepared_) {
    playWanted_ = true;
    return;
  }
  if (playing_) return;
  if (ended_) setFrame(0);
  playing_ = true;
  if (!seeking_) {
    voice_->setTime(static_cast<float>(clock_));
    voice_->play();
  }
}

void VideoPlayback::pause() {
  playWanted_ = false;
  if (!playing_) return;
  playing_ = false;
  voice_->pause();
}

void VideoPlayback::stop() {
  playWanted_ = false;
  playing_ = false;
  voice_->stop();
  if (prepared_) setFrame(0);
  ended_ = false;
}

void VideoPlayback::setFrame(int64_t n) {
  if (!prepared_) return;
  n = std::clamp<int64_t>(n, 0, frameCount_ - 1);
  ended_ = false;
  clock_ = static_cast<double>(n) / frameRate_;
  frame_ = n;
  bool there = seeking_ ? seekTarget_ == n : (current_ && current_->index == n);
  if (!there) requestSeek(n);
  voice_->setTime(static_cast<float>(clock_));
}

void VideoPlayback::requestSeek(int64_t n) {
  Job& job = *job_;
  {
    std::lock_guard lock(job.mutex);
    ++job.generation;
    job.seekWanted = true;
    job.seekFrame = n;
    job.atEnd = false;
    while (!job.queue.empty()) {
      job.spare.push_back(std::move(job.queue.front()));
      job.queue.pop_front();
    }
  }
  job.toWorker.notify_one();
  seeking_ = true;
  seekTarget_ = n;
  voice_->pause();
}
