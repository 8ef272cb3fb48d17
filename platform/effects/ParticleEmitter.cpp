#include "platform/draw/Camera.h"
#include "platform/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include "platform/draw/DrawContext.h"
#include "platform/scene/Engine.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneNode.h"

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
  if (static_cast<int>(slots_.size()) == want) return;
  if (want != maxParticles)
    debugLog("ParticleEmitter " + node().path() + ": maxParticles " + std::to_string(maxParticles) + " kept to " +
             std::to_string(want));
  maxParticles = want;
  slots_.assign(static_cast<size_t>(want), Particle{});
  free_.clear();
  // Lowest slot used first, so a fresh pool fills in slot order.
  for (int i = want - 1; i >= 0; --i) free_.push_back(i);
  alive_ = 0;
}

void ParticleEmitter::clear() {
  emitting_ = false;
  for (auto& p : slots_) p.alive = false;
  free_.clear();
  for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) free_.push_back(i);
  alive_ = 0;
}

// [SECTION] Emission

void ParticleEmitter::begin(Random& random) {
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
  axis = len > 1e-6f ? axis * (1.0f / len) : Vec3{0, 1, 0};
  float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad;
  if (planar) {
    // Turned within the x-y plane only: a flat spread, as a canvas shows it.
    float a = random.range(-cone, cone);
    float c = std::cos(a), s = std::sin(a);
    return {axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0};
  }
  // Uniform over the spherical cap: cos of the angle from the axis uniform in [cos cone, 1].
  float cosT = random.range(std::cos(cone), 1.0f);
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = random.range(0.0f, 2 * kPi);
  Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 u = cross(axis, helper);
  u = u * (1.0f / length(u));
  Vec3 v = cross(axis, u);
  return axis * cosT + u * (sinT * std::cos(phi)) + v * (sinT * std::sin(phi));
}

void ParticleEmitter::emit(Random& random) {
  if (free_.empty()) {
    ++dropped_;
    return;
  }
  Vec3 at{}, dir;
  if (shape == EmitterShape::Ring) {
    float a = random.range(0.0f, 2 * kPi);
    dir = {std::cos(a), std::sin(a), 0};
    at = dir * radius;
  } else {
    dir = coneDirection(random);
  }
  Particle p;
  p.alive = true;
  p.lifetime = random.range(std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y));
  float speed = random.range(std::min(startSpeed.x, startSpeed.y), std::max(startSpeed.x, startSpeed.y));
  p.rotation = random.range(0.0f, 360.0f);
  p.spin = random.range(std::min(spin.x, spin.y), std::max(spin.x, spin.y)) * (random.range(0, 2) == 0 ? -1.0f : 1.0f);
  if (space == ParticleSpace::World) {
    // Kept where it was emitted: placed, turned and scaled by the node now, once.
    const SceneNode& n = node();
    Vec3 origin = n.position();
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
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  float keep = std::max(0.0f, 1 - drag * dt);
  for (size_t i = 0; i < slots_.size(); ++i) {
    Particle& p = slots_[i];
    if (!p.alive) continue;
    p.age += dt;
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
  emitDebt_ += std::max(0.0f, rate) * span;
  // At most a pool's worth per frame: a huge rate cannot stall a frame.
  for (int n = 0; emitDebt_ >= 1 && n < kMaxSlots; ++n) {
    emitDebt_ -= 1;
    emit(random);
  }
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
  if (emitTime_ >= duration) emitTime_ = 0;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return interpolate(startSize, endSize, t) * p.scale;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return {interpolate(startColor.r, endColor.r, t), interpolate(startColor.g, endColor.g, t),
          interpolate(startColor.b, endColor.b, t), interpolate(startColor.a, endColor.a, t)};
}

// [SECTION] Drawing

namespace {
// The node's local-to-layer map, composed from the root down as the scene pass composes it.
NodeTransform layerTransform(const SceneNode& n) {
  return n.parent() ? layerTransform(*n.parent()).times(n) : NodeTransform{}.times(n);
}

// The inverse of a node's map, for turning world points into the node's space; false when the
// node is scaled flat along some axis.
struct InverseTransform {
  glm::mat3 m;
  Vec3 t;
  Vec3 point(Vec3 p) const {
    glm::vec3 r = m * glm::vec3(p.x - t.x, p.y - t.y, p.z - t.z);
    return {r.x, r.y, r.z};
  }
};
bool invert(const NodeTransform& n, InverseTransform& out) {
  glm::mat3 m(n.x.x, n.x.y, n.x.z, n.y.x, n.y.y, n.y.z, n.z.x, n.z.y, n.z.z);
  float det = glm::determinant(m);
  if (!(std::abs(det) > 1e-12f)) return false;
  out.m = glm::inverse(m);
  out.t = n.t;
  return true;
}

struct ParticleBatch {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<DrawColor> colors;
  std::vector<int> indices;
  void clear() {
    positions.clear(), uvs.clear(), colors.clear(), indices.clear();
  }
};
}  // namespace

void ParticleEmitter::draw(DrawContext& ctx) const {
  if (alive_ == 0) return;
  const SceneNode& n = node();
  NodeTransform m = layerTransform(n);
  InverseTransform inv;
  if (!invert(m, inv)) return;
  // Squares face the viewer: the main camera's axes in the 3D world, the canvas plane on a canvas.
  Vec3 right{1, 0, 0}, up{0, 1, 0};
  if (Engine* e = n.engine(); e && ctx.world())
    if (SceneNode* cam = mainCamera(*e)) {
      Quat q = cam->rotation();
      right = rotate(q, right);
      up = rotate(q, up);
    }
  float localScale = space == ParticleSpace::Local ? length(m.x) : 1.0f;
  static thread_local ParticleBatch batch;
  batch.clear();
  for (const Particle& p : slots_) {
    if (!p.alive) continue;
    Color c = colorOf(p);
    DrawColor dc = toDrawColor(c, ctx.alpha());
    if (dc.a == 0) continue;
    Vec3 centre = space == ParticleSpace::Local ? m.point(p.position) : p.position;
    float half = sizeOf(p) * localScale * 0.5f;
    if (!(half > 0)) continue;
    float a = p.rotation * kDegToRad, cs = std::cos(a) * half, sn = std::sin(a) * half;
    Vec3 r = right * cs + up * sn, u = up * cs - right * sn;
    const Vec3 corners[4] = {inv.point(centre - r - u), inv.point(centre + r - u), inv.point(centre + r + u),
                             inv.point(centre - r + u)};
    // A square reaching to or behind the eye is left out alone: one such corner in the item would
    // drop the whole emitter's item.
    Vec2 seen;
    bool inFront = true;
    for (const Vec3& c : corners) inFront = inFront && ctx.toPixels(c, seen);
    if (!inFront) continue;
    int base = static_cast<int>(batch.positions.size());
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      batch.positions.push_back(corners[i]);
      batch.uvs.push_back(uv[i]);
      batch.colors.push_back(dc);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
  }
  if (batch.positions.empty()) return;
  DrawTexture texture = sprite ? DrawTexture::picture(*sprite) : DrawTexture::solid();
  ctx.triangles(batch.positions.data(), batch.uvs.data(), batch.colors.data(), uint32_t(batch.positions.size()),
                batch.indices.data(), uint32_t(batch.indices.size()), texture, additive ? DrawBlend::Additive : DrawBlend::Alpha);
}
