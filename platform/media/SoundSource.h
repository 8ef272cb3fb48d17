#pragma once
// Plays one sound clip: clip, play, pause, stop, playing flag, playback time (read and set),
// clip length and clip-ready flag. A clip that plays to its end stops by itself.

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class SoundClip;
class SoundVoice;

class SoundSource : public Component {
 public:
  bool playOnAwake = false;

  SoundSource();
  ~SoundSource() override;

  /// Sets the clip by its store path; a missing clip leaves the source without one.
  void setClipPath(const std::string& path);
  void setClip(std::shared_ptr<const SoundClip> clip);
  bool hasClip() const;
  /// The clip's data is loaded and it can play.
  bool clipReady() const;
  /// Length in seconds; 0 without a clip.
  float clipLength() const;

  void play();
  void pause();
  void stop();
  bool isPlaying() const;
  float time() const;
  void setTime(float seconds);

  void awake() override;
  void update() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<SoundSource>& t);

 private:
  SoundVoice& voice();
  const SoundClip* currentClip() const;
  std::unique_ptr<SoundVoice> voice_;
  std::shared_ptr<const SoundClip> pending_;  // set before the voice exists
};
