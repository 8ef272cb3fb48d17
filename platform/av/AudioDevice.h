#pragma once
// The sound output that every voice plays on: the system's default OpenAL device, or none.
//
// Modes:
//   Device  OpenAL plays the voices; their time comes from the device.
//   Silent  no device could be opened; voices act as if they played, their time advancing
//           with the engine clock given to SoundVoice::update().
//   Clock   OpenAL is never touched; like Silent, but chosen, so tests and the headless
//           tour are repeatable to the frame.
// Use on the main thread only. Voices keep the OpenAL context alive, so the device may go
// away before its voices.

#include <memory>
#include <string>

#include "platform/av/AvLog.h"

enum class AudioMode { Device, Silent, Clock };

struct AudioDeviceDef {
  AudioMode mode = AudioMode::Device;  ///< Device: try OpenAL; Clock: never touch it
  std::string deviceName;              ///< empty: the system's default output
  AvLog log;                           ///< receives the line written when opening fails
};

struct AlOutput;  // OpenAL device and context, shared with the voices (AudioDevice.cpp)

class AudioDevice {
 public:
  /// Opens the output; when OpenAL has no device, logs one line and runs Silent.
  explicit AudioDevice(const AudioDeviceDef& def = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioMode mode() const { return mode_; }
  /// True when voices really reach OpenAL (mode Device).
  bool hasOutput() const { return mode_ == AudioMode::Device; }
  const AvLog& log() const { return log_; }

  /// Holds every voice of a Device output where it is (the app went to the background) and lets
  /// them go on; the other modes have nothing to hold: their voices keep engine time.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  /// The OpenAL output voices play on; null unless hasOutput().
  const std::shared_ptr<AlOutput>& output() const { return output_; }

 private:
  AudioMode mode_ = AudioMode::Clock;
  AvLog log_;
  std::shared_ptr<AlOutput> output_;
  bool paused_ = false;
};
