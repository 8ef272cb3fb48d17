/*
 * Runs a particle effect on a fixed pool of slots. begin() sizes the pool and emits the first
 * burst; advance() then ages and moves the live particles, returns expired ones to the free list
 * and emits new ones by rate. The free list and the alive count must change together with a
 * particle's alive flag. Particles in world space get the node's placement once, at birth, while
 * local ones keep the node's own coordinates.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneNode.h"

void ParticleEmitter::describe(ComponentTypeBuilder<ParticleEmitter>& t) {
  t.field("maxParticles", &ParticleEmitter::maxParticles)
      .field("burstCount", &ParticleEmitter::burstCount)
      .field("rate", &ParticleEmitter::rate)
      .field("duration", &ParticleEmitter::duration)
      .field("loop", &ParticleEmitter::loop)
      .property("shape", &ParticleEmitter::setShape)
      .field("radius", &ParticleEmitter::radius)
      .field("direction", &ParticleEmitter::direction)
      .field("coneAngle", &ParticleEmitter::coneAngle)
      .field("planar", &ParticleEmitter::planar)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("startSpeed", &ParticleEmitter::startSpeed)
      .field("gravity", &ParticleEmitter::gravity)
      .field("drag", &ParticleEmitter::drag)
      .field("spin", &ParticleEmitter::spin)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("startColor", &ParticleEmitter::startColor)
      .field("endColor", &ParticleEmitter::endColor)
      .property("sprite", &ParticleEmitter::setSprite)
      .field("additive", &ParticleEmitter::additive)
      .property("space", &ParticleEmitter::setSpace);
}

void ParticleEmitter::setSprite(const std::string& path) { sprite = engine().resources().sprite(path); }

void ParticleEmitter::setShape(const std::string& name) {
  if (name == "cone") shape = EmitterShape::Cone;
  else if (name == "ring") shape = EmitterShape::Ring;
  else debugLog("ParticleEmitter: unknown shape \"" + name + "\" (cone or ring); using cone");
}

void ParticleEmitter::setSpace(const std::string& name) {
  if (name == "world") space = ParticleSpace::World;
  else if (name == "local") space = ParticleSpace::Local;
  else debugLog("ParticleEmitter: unknown space \"" + name + "\" (world or local); using world");
}

// [SECTION] Pool

void ParticleEmitter::ensurePool() {
  int want = std::clamp(maxParticles, 0, kMaxSlots);
  // A pool of the right size is left alone, so calling this each frame keeps the live particles. A
  // changed size rebuilds it and drops them all.
  if (static_cast<int>(slots_.size()) == want) return;
  if (want != maxParticles)
    debugLog("ParticleEmitter " + node().path() + ": maxParticles " + std::to_string(maxParticles) + " kept to " +
             std::to_string(want));
  // Written back so that the next call finds the sizes equal and does not log again.
  maxParticles = want;
  slots_.assign(static_cast<size_t>(want), Particle{});
  free_.clear();
  // Lowest slot used first, so a fresh pool fills in slot order.
  for (int i = want - 1; i >= 0; --i) free_.push_back(i);
  alive_ = 0;
}

void ParticleEmitter::clear() {
  // Stops emission as well, so advance() adds nothing until the next begin().
  emitting_ = false;
  for (auto& p : slots_) p.alive = false;
  free_.clear();
  for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) free_.push_back(i);
  alive_ = 0;
}

// [SECTION] Emission

void ParticleEmitter::begin(Random& random) {
  // Must come before the burst, which takes its slots from the free list. Particles still alive
  // from an earlier run stay when the size is unchanged.
  ensurePool();
  // A burst alone is emitted here and then: nothing more to emit unless a rate or a loop says so.
  emitting_ = rate > 0 || loop;
  emitTime_ = 0;
  emitDebt_ = 0;
  burst(random);
}

void ParticleEmitter::burst(Random& random) {
  for (int i = 0, n = std::clamp(burstCount, 0, kMaxSlots); i < n; ++i) emit(random);
}

Vec3 ParticleEmitter::coneDirection(Random& random) const {
  Vec3 axis = direction;
  float len = length(axis);
  // A direction of almost no length cannot be normalised, so up is used instead.
  axis = len > 1e-6f ? axis * (1.0f / len) : Vec3{0, 1, 0};
  // The angle is measured from the axis to the edge: 30 gives a spread 60 degrees wide, and 180
  // covers every direction.
  float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad;
  if (planar) {
    // Turned within the x-y plane only: a flat spread, as a canvas shows it.
    float a = random.range(-cone, cone);
    float c = std::cos(a), s = std::sin(a);
    return {axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0};
  }
  // Uniform over the spherical cap: cos of the angle from the axis uniform in [cos cone, 1].
  float cosT = random.range(std::cos(cone), 1.0f);
  // Rounding could push the difference just below zero, and the square root would then be NaN.
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = random.range(0.0f, 2 * kPi);
  // The helper must not be nearly parallel to the axis, or the cross product would shrink to
  // nothing and could not be normalised. Close to the y axis, x is used instead.
  Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 u = cross(axis, helper);
  u = u * (1.0f / length(u));
  Vec3 v = cross(axis, u);
  return axis * cosT + u * (sinT * std::cos(phi)) + v * (sinT * std::sin(phi));
}

void ParticleEmitter::emit(Random& random) {
  // With a full pool the new particle is counted as dropped; no living one is replaced.
  if (free_.empty()) {
    ++dropped_;
    return;
  }
  Vec3 at{}, dir;
  if (shape == EmitterShape::Ring) {
    // A ring starts its particles on a circle in the x-y plane and sends them straight outward;
    // direction and coneAngle play no part.
    float a = random.range(0.0f, 2 * kPi);
    dir = {std::cos(a), std::sin(a), 0};
    at = dir * radius;
  } else {
    dir = coneDirection(random);
  }
  Particle p;
  p.alive = true;
  // Sorting the two ends lets a range be given in either order.
  p.lifetime = random.range(std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y));
  float speed = random.range(std::min(startSpeed.x, startSpeed.y), std::max(startSpeed.x, startSpeed.y));
  p.rotation = random.range(0.0f, 360.0f);
  p.spin = random.range(std::min(spin.x, spin.y), std::max(spin.x, spin.y)) * (random.range(0, 2) == 0 ? -1.0f : 1.0f);
  if (space == ParticleSpace::World) {
    // Kept where it was emitted: placed, turned and scaled by the node now, once.
    const SceneNode& n = node();
    Vec3 origin = n.position();
    // The length of one local x unit in world space stands for the whole scale, so speed, gravity
    // and size grow with the node.
    p.scale = length(n.localToWorld({1, 0, 0}) - origin);
    p.position = n.localToWorld(at);
    p.velocity = rotate(n.rotation(), dir) * (speed * p.scale);
  } else {
    p.position = at;
    p.velocity = dir * speed;
  }
  int slot = free_.back();
  free_.pop_back();
  slots_[static_cast<size_t>(slot)] = p;
  ++alive_;
}

// [SECTION] Step

void ParticleEmitter::advance(float dt, Random& random) {
  ensurePool();
  // A negative, infinite or NaN step would spoil ages and positions for good, so it counts as no
  // time.
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  // Drag takes a share of the velocity: drag 2 over 0.1 s keeps 0.8 of it. The floor at 0 stops a
  // long step from reversing the motion.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (size_t i = 0; i < slots_.size(); ++i) {
    Particle& p = slots_[i];
    if (!p.alive) continue;
    p.age += dt;
    // Written as a negation so that a NaN lifetime also ends the particle rather than keeping its
    // slot forever.
    if (!(p.age < p.lifetime)) {
      p.alive = false;
      free_.push_back(static_cast<int>(i));
      --alive_;
      continue;
    }
    p.velocity = (p.velocity + gravity * (dt * p.scale)) * keep;
    p.position = p.position + p.velocity * dt;
    p.rotation = std::fmod(p.rotation + p.spin * dt, 360.0f);
  }
  if (!emitting_) return;
  // Emission after the move, so a particle born this frame is seen where it starts.
  float span = loop ? dt : std::max(0.0f, std::min(dt, duration - emitTime_));
  emitTime_ += dt;
  // Fractions carry over between frames: rate 10 over 0.25 s adds 2.5, which emits two and leaves
  // 0.5.
  emitDebt_ += std::max(0.0f, rate) * span;
  // At most a pool's worth per frame: a huge rate cannot stall a frame.
  for (int n = 0; emitDebt_ >= 1 && n < kMaxSlots; ++n) {
    emitDebt_ -= 1;
    emit(random);
  }
  // What the cap left unpaid is forgotten, down to one particle, so no backlog builds up.
  emitDebt_ = std::min(emitDebt_, 1.0f);
  if (!loop) {
    if (emitTime_ >= duration) emitting_ = false;
    return;
  }
  // A loop starts a new round, with its burst, every `duration` seconds (a few a frame at most).
  for (int n = 0; duration > 0 && emitTime_ >= duration && n < 4; ++n) {
    emitTime_ -= duration;
    burst(random);
  }
  // Still past the end after four rounds, or with a duration of zero, the clock starts afresh and
  // the missed bursts are skipped.
  if (emitTime_ >= duration) emitTime_ = 0;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  // Age as a share of the lifetime, from 0 to 1. A lifetime of zero counts as finished, which also
  // avoids dividing by it.
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return interpolate(startSize, endSize, t) * p.scale;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return {interpolate(startColor.r, endColor.r, t), interpolate(startColor.g, endColor.g, t),
          interpolate(startColor.b, endColor.b, t), interpolate(startColor.a, endColor.a, t)};
}
