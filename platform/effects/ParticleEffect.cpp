#include "platform/effects/ParticleEffect.h"

#include "platform/scene/Engine.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/scene/SceneNode.h"

static void collectEmitters(const SceneNode& n, const ParticleEffect& owner, std::vector<ParticleEmitter*>& out) {
  if (n.get<ParticleEffect>() && n.get<ParticleEffect>() != &owner) return;  // a nested effect plays its own
  if (n.destroyed()) return;
  for (auto& c : n.components())
    if (auto* e = dynamic_cast<ParticleEmitter*>(c.get())) out.push_back(e);
  for (auto& child : n.children()) collectEmitters(*child, owner, out);
}

// Gathered afresh on every use: effects hold a few nodes, and a child destroyed or added since
// the last frame can never leave a stale pointer behind.
std::vector<ParticleEmitter*> ParticleEffect::emitters() const {
  std::vector<ParticleEmitter*> out;
  collectEmitters(node(), *this, out);
  return out;
}

void ParticleEffect::awake() {
  if (playOnAwake) play();
}

void ParticleEffect::play() {
  for (ParticleEmitter* e : emitters())
    if (e->node().activeInHierarchy()) e->begin(engine().random());
}

void ParticleEffect::stop() {
  for (ParticleEmitter* e : emitters()) e->halt();
}

bool ParticleEffect::playing() const {
  for (ParticleEmitter* e : emitters())
    if (e->emitting() || e->aliveCount() > 0) return true;
  return false;
}

int ParticleEffect::particleCount() const {
  int n = 0;
  for (ParticleEmitter* e : emitters()) n += e->aliveCount();
  return n;
}

void ParticleEffect::update() {
  float dt = engine().deltaTime();
  for (ParticleEmitter* e : emitters()) {
    if (!e->node().activeInHierarchy()) continue;
    e->advance(dt, engine().random());
    if (e->emitting() || e->aliveCount() > 0) engine().markChanged();
  }
}
