#pragma once
// One emitter of a particle effect: where its particles start, how they move, how they look over
// their life. The fields come from the node template; the particles live in a fixed pool of
// `maxParticles` slots, and a particle that has lived its lifetime frees its slot for the next.
// Lifecycle: the ParticleEffect on this node (or the nearest one above it) begins, halts and
// advances the emitter; an emitter alone does nothing. Random draws come from the Random the
// effect passes in (the engine's), so a run with the same seed makes the same particles.
// Units are those of where the node lives: world units in the 3D world, canvas units in a canvas.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/io/ResourceStore.h"

class Random;

/// Where live particles are kept: where they were emitted (World: they stay behind when the node
/// moves), or in the node's own space (Local: they move, turn and scale with it).
enum class ParticleSpace { World, Local };
/// Where particles start: at the node's origin heading within `coneAngle` of `direction` (Cone),
/// or on a circle of `radius` in the node's x-y plane heading outwards (Ring).
enum class EmitterShape { Cone, Ring };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float rotation = 0;  // degrees, about the view axis
  float spin = 0;      // degrees per second
  float scale = 1;     // this particle's share of the emitter's size (the node's scale at emission)
  bool alive = false;
};

class ParticleEmitter : public Component {
 public:
  // [Emission]
  /// Slots in the pool; a particle that finds no free slot is not emitted.
  int maxParticles = 64;
  /// Particles emitted at once each time the effect plays.
  int burstCount = 0;
  /// Particles per second while emitting.
  float rate = 0;
  /// Seconds of emission at `rate` after each play; `loop` starts a new round (burst and rate)
  /// every `duration` seconds until stop().
  float duration = 1;
  bool loop = false;
  EmitterShape shape = EmitterShape::Cone;
  float radius = 0;
  Vec3 direction{0, 1, 0};
  float coneAngle = 30;
  /// Directions stay in the node's x-y plane (a flat spread, as a canvas shows it).
  bool planar = false;

  // [Motion]
  /// Seconds each particle lives, uniform between x and y.
  Vec2 lifetime{1, 1};
  /// Speed at emission, uniform between x and y.
  Vec2 startSpeed{1, 1};
  /// Acceleration in world (or canvas) units per second squared, the same for every particle.
  Vec3 gravity{};
  /// Share of its velocity a particle loses per second (0: none).
  float drag = 0;
  /// Turning speed in degrees per second, uniform between x and y, either way round.
  Vec2 spin{0, 0};

  // [Looks]
  /// Side of a particle's square at birth and at death, linear in between.
  float startSize = 0.2f;
  float endSize = 0.2f;
  /// Colour (alpha too) at birth and at death, linear in between.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  /// The picture of each particle; without one a particle is a plain square of its colour.
  std::shared_ptr<const Sprite> sprite;
  /// Adds light instead of covering what is behind (sparks, glows).
  bool additive = false;
  ParticleSpace space = ParticleSpace::World;

  /// Most slots an emitter may ask for; more is a content fault, clamped with a log line.
  static constexpr int kMaxSlots = 4096;

  void setSprite(const std::string& path);
  void setShape(const std::string& name);
  void setSpace(const std::string& name);

  // [Run, by the ParticleEffect]
  /// Starts a round of emission: the burst now, then `rate` for `duration` (or until halt()).
  void begin(Random& random);
  /// Stops emitting; live particles finish their lives.
  void halt() { emitting_ = false; }
  /// Ages, moves and emits by `dt` seconds; dead particles free their slots.
  void advance(float dt, Random& random);
  /// Removes every particle and stops emitting.
  void clear();

  bool emitting() const { return emitting_; }
  int aliveCount() const { return alive_; }
  /// Particles emitted so far that found no free slot.
  int dropped() const { return dropped_; }
  /// The pool: every slot, live or free, in slot order (drawing walks the live ones).
  const std::vector<Particle>& slots() const { return slots_; }
  /// Size and colour of `p` at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  /// Each live particle as a square facing the viewer (the main camera in the 3D world, the
  /// canvas plane on a canvas), its sprite tinted by its colour; one draw item for the emitter.
  void draw(DrawContext& ctx) const override;

  static void describe(ComponentTypeBuilder<ParticleEmitter>& t);

 private:
  void ensurePool();
  void emit(Random& random);
  void burst(Random& random);
  Vec3 coneDirection(Random& random) const;

  std::vector<Particle> slots_;
  std::vector<int> free_;  // free slot indices, the next to use at the back
  int alive_ = 0;
  int dropped_ = 0;
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by `rate`
};
