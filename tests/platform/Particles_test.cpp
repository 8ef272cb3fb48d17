// Particle effects: emitters read from template files, the slot pool (bursts, lifetimes, slot
// reuse), emission by rate, motion in world and local space, and determinism from the seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/effects/ParticleEffect.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/PlatformComponents.h"
#include "PlatformTestSupport.h"

namespace {

class Particles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadNow(*engine, "Main");
    takeLog();
    takeTrace();
  }

  // A live node with one emitter and an effect that waits for play(); `setup` fills the emitter.
  template <class F>
  SceneNode* effectNode(F setup, Vec3 at = {}) {
    auto n = std::make_unique<SceneNode>("Fx");
    n->setLocalPosition(at);
    setup(*n->add<ParticleEmitter>());
    n->add<ParticleEffect>()->playOnAwake = false;
    SceneNode* raw = engine->sceneRoot()->addChild(std::move(n));
    engine->wake(*raw);
    engine->step();  // start
    return raw;
  }
  static ParticleEmitter& emitter(SceneNode* n) { return *n->get<ParticleEmitter>(); }
  static ParticleEffect& effect(SceneNode* n) { return *n->get<ParticleEffect>(); }
};

TEST_F(Particles, TemplateFieldsMakeEveryEmitterAndTheEffectPlaysOnAwake) {
  SceneNode* fx = engine->instantiate("Effects/TwoEmitters", nullptr, {1, 2, 3});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(takeLog(), Lines{"ParticleEmitter: unknown space \"sideways\" (world or local); using world"});

  auto& main = emitter(fx);
  EXPECT_EQ(main.maxParticles, 8);
  EXPECT_EQ(main.lifetime, (Vec2{0.5f, 1.5f}));
  EXPECT_EQ(main.gravity, (Vec3{0, -9.8f, 0}));
  EXPECT_EQ(main.startColor, (Color{1, float(0x88) / 255, 0, 1}));
  auto& ring = emitter(fx->find("Ring"));
  EXPECT_EQ(ring.shape, EmitterShape::Ring);
  EXPECT_EQ(ring.space, ParticleSpace::Local);
  EXPECT_TRUE(ring.additive);

  // Its own emitters, not the nested effect's; all burst at once.
  ParticleEffect& e = effect(fx);
  EXPECT_EQ(e.emitters().size(), 3u);
  EXPECT_TRUE(e.playing());
  EXPECT_EQ(e.particleCount(), 5 + 12 + 1);
  EXPECT_EQ(emitter(fx->find("Nested")).aliveCount(), 0);
  // The world-space burst starts at the node; the ring on its circle, in the node's own space.
  for (const Particle& p : main.slots())
    if (p.alive) { EXPECT_EQ(p.position, (Vec3{1, 2, 3})); }
  for (const Particle& p : ring.slots())
    if (p.alive) { EXPECT_NEAR(length(p.position), 2.0f, 1e-4f); }
}

TEST_F(Particles, BurstTakesFreeSlotsAndDropsWhatDoesNotFit) {
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.maxParticles = 4;
    e.burstCount = 6;
  });
  effect(fx).play();
  EXPECT_EQ(emitter(fx).aliveCount(), 4);
  EXPECT_EQ(emitter(fx).dropped(), 2);
  EXPECT_EQ(emitter(fx).slots().size(), 4u);
}

TEST_F(Particles, ParticlesDieAtTheirLifetimeAndTheirSlotsServeTheNext) {
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.maxParticles = 3;
    e.burstCount = 3;
    e.lifetime = {0.5f, 0.5f};
  });
  effect(fx).play();
  engine->runFrames(3);  // 0.375 s
  EXPECT_EQ(effect(fx).particleCount(), 3);
  engine->step();  // 0.5 s: all three have lived their lifetime
  EXPECT_EQ(effect(fx).particleCount(), 0);
  EXPECT_FALSE(effect(fx).playing());
  effect(fx).play();
  EXPECT_EQ(effect(fx).particleCount(), 3);
  EXPECT_EQ(emitter(fx).dropped(), 0);
}

TEST_F(Particles, APoolOfTwoCarriesAStreamForever) {
  // 8 a second with a frame of 1/8 s: one new particle a frame, each living two frames.
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.maxParticles = 2;
    e.rate = 8;
    e.loop = true;
    e.lifetime = {0.25f, 0.25f};
  });
  effect(fx).play();
  for (int i = 0; i < 400; ++i) {
    engine->step();
    ASSERT_LE(emitter(fx).aliveCount(), 2);
  }
  EXPECT_EQ(emitter(fx).dropped(), 0);
  EXPECT_EQ(emitter(fx).aliveCount(), 2);
  effect(fx).stop();
  engine->runFrames(2);
  EXPECT_EQ(emitter(fx).aliveCount(), 0);
  EXPECT_FALSE(effect(fx).playing());
}

TEST_F(Particles, RateEmitsForTheDurationOnly) {
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.maxParticles = 100;
    e.rate = 8;
    e.duration = 1;
    e.lifetime = {10, 10};
  });
  effect(fx).play();
  EXPECT_EQ(emitter(fx).aliveCount(), 0);
  engine->runFor(2);
  EXPECT_EQ(emitter(fx).aliveCount(), 8);
  EXPECT_FALSE(emitter(fx).emitting());
  EXPECT_TRUE(effect(fx).playing());  // its particles still live
}

TEST_F(Particles, WorldParticlesStayBehindWhileLocalOnesMoveWithTheNode) {
  auto straightUp = [](ParticleSpace space) {
    return [space](ParticleEmitter& e) {
      e.burstCount = 1;
      e.coneAngle = 0;
      e.startSpeed = {2, 2};
      e.lifetime = {10, 10};
      e.space = space;
    };
  };
  SceneNode* world = effectNode(straightUp(ParticleSpace::World), {5, 0, 0});
  SceneNode* local = effectNode(straightUp(ParticleSpace::Local), {5, 0, 0});
  // Turned a quarter about z: "up" in the node is -x in the world.
  world->setLocalEulerAngles({0, 0, 90});
  effect(world).play();
  effect(local).play();
  world->setLocalPosition({100, 0, 0});
  local->setLocalPosition({100, 0, 0});
  engine->step();  // 0.125 s at 2 units a second
  auto only = [](SceneNode* n) {
    for (const Particle& p : emitter(n).slots())
      if (p.alive) return p;
    return Particle{};
  };
  Particle w = only(world), l = only(local);
  EXPECT_NEAR(w.position.x, 5 - 0.25f, 1e-4f);
  EXPECT_NEAR(w.position.y, 0, 1e-4f);
  EXPECT_NEAR(l.position.y, 0.25f, 1e-4f);  // in the node's space, which moved with it
  EXPECT_EQ(local->localToWorld(l.position), (Vec3{100, 0.25f, 0}));
}

TEST_F(Particles, SizeAndColourFollowTheParticlesAge) {
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.burstCount = 1;
    e.lifetime = {1, 1};
    e.startSize = 1;
    e.endSize = 3;
    e.startColor = {1, 0, 0, 1};
    e.endColor = {0, 0, 1, 0};
  });
  effect(fx).play();
  engine->runFrames(2);  // a quarter of its life
  for (const Particle& p : emitter(fx).slots()) {
    if (!p.alive) continue;
    EXPECT_FLOAT_EQ(emitter(fx).sizeOf(p), 1.5f);
    EXPECT_EQ(emitter(fx).colorOf(p), (Color{0.75f, 0, 0.25f, 0.75f}));
  }
}

TEST_F(Particles, HugeCountsAreKeptToThePoolLimit) {
  SceneNode* fx = effectNode([](ParticleEmitter& e) {
    e.maxParticles = 1000000;
    e.burstCount = 2000000000;
    e.rate = 1e12f;
  });
  effect(fx).play();
  EXPECT_EQ(takeLog(), Lines{"ParticleEmitter Fx: maxParticles 1000000 kept to 4096"});
  EXPECT_EQ(emitter(fx).aliveCount(), ParticleEmitter::kMaxSlots);
  engine->step();
  EXPECT_LE(emitter(fx).aliveCount(), ParticleEmitter::kMaxSlots);
}

// The same seed gives the same particles, another seed others.
uint64_t particleHash(uint64_t seed) {
  EngineConfig config;
  config.contentDir = fixtureContent();
  config.buildScenes = {"Main"};
  config.seed = seed;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  engine.loadScene("Main");
  engine.applySceneRequests();
  SceneNode* fx = engine.instantiate("Effects/TwoEmitters", nullptr);
  engine.log().clear();
  engine.runFrames(30);
  uint64_t h = 1469598103934665603ull;
  for (ParticleEmitter* e : fx->get<ParticleEffect>()->emitters())
    for (const Particle& p : e->slots()) {
      float v[4] = {p.position.x, p.position.y, p.position.z, p.lifetime};
      uint32_t bits[4];
      std::memcpy(bits, v, sizeof v);
      for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
  EXPECT_EQ(particleHash(7), particleHash(7));
  EXPECT_NE(particleHash(7), particleHash(8));
}

}  // namespace
