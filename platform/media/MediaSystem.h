#pragma once
// An engine's sound output and its clip cache, shared by every SoundSource and MoviePlayer of
// that engine. The engine owns it, beside the resource store that holds the pictures, so a word's
// picture and its sound have one owner and one lifetime. The app installs it before the first
// scene in the mode it wants: a real device in a window, the engine clock in tests and headless
// runs (repeatable to the frame). An engine that has none installed makes a clock-mode one.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/PixelOrder.h"
#include "platform/av/AudioDevice.h"

class Engine;
class SoundClip;

class MediaSystem {
 public:
  explicit MediaSystem(Engine& engine, AudioMode mode = AudioMode::Clock);
  ~MediaSystem();
  MediaSystem(const MediaSystem&) = delete;
  MediaSystem& operator=(const MediaSystem&) = delete;

  /// Gives `engine` a media system in `mode`, before anything plays (a source keeps the device
  /// it first played through).
  static MediaSystem& install(Engine& engine, AudioMode mode);
  /// The engine's media system; a clock-mode one when none was installed.
  static MediaSystem& of(Engine& engine);

  /// The output, opened on first use: the first frame of the app does not wait for it.
  AudioDevice& device();
  /// The sound clip at a store path (kind sound); null with one log line when missing.
  std::shared_ptr<const SoundClip> clip(std::string_view path);
  /// The app went to the background (focus lost, minimised) or came back: while there, videos and
  /// sounds hold where they are (their per-frame calls take no time) and resume from there.
  void setBackground(bool background);
  bool inBackground() const { return background_; }
  /// The engine step that players and sources advance by this frame: 0 in the background.
  double playStep(double engineDelta) const { return background_ ? 0.0 : engineDelta; }
  /// Lockstep video: a frame waits for its picture, so clock-mode runs show the same frames.
  bool lockstep() const { return mode_ == AudioMode::Clock; }
  /// The byte order videos decode their pictures in: the one the window's drawing takes as it is
  /// (the app sets it from its window before the first video); RGBA by default.
  void setPixelOrder(PixelOrder order) { pixelOrder_ = order; }
  PixelOrder pixelOrder() const { return pixelOrder_; }

 private:
  Engine& engine_;
  AudioMode mode_;
  bool background_ = false;
  PixelOrder pixelOrder_ = PixelOrder::Rgba;
  std::unique_ptr<AudioDevice> device_;
  struct ClipEntry {
    std::shared_ptr<const SoundClip> kept;    // a short clip, kept for the whole run
    std::weak_ptr<const SoundClip> shared;    // a long clip, while some source holds it
    bool missing = false;
  };
  /// Clips up to this long are kept once loaded; longer ones are read again when needed.
  static constexpr float kKeepSeconds = 30;
  std::map<std::string, ClipEntry, std::less<>> clips_;
};
