#pragma once
// A particle effect: the ParticleEmitters on its node and below it (down to, not into, a node with
// another ParticleEffect), played and stopped together and stepped once a frame by the frame time,
// with the engine's random generator. Each play() starts a new round of every emitter (bursts
// again) and keeps the particles still alive; stop() ends emission and lets them finish.
// `playOnAwake` plays it when its node is first active, so a fired copy of an effect template
// bursts where it is made. The emitters belong to their nodes; the effect only points at them.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class ParticleEmitter;

class ParticleEffect : public Component {
 public:
  bool playOnAwake = true;

  void play();
  void stop();
  /// Emitting, or with particles still alive.
  bool playing() const;
  /// Live particles of every emitter.
  int particleCount() const;
  /// Its emitters in tree order (a node's before its children's).
  std::vector<ParticleEmitter*> emitters() const;

  void awake() override;
  void update() override;

  static void describe(ComponentTypeBuilder<ParticleEffect>& t) {
    t.field("playOnAwake", &ParticleEffect::playOnAwake)
        .method("play", &ParticleEffect::play)
        .method("stop", &ParticleEffect::stop);
  }
};
