// The block tower on Bullet: 50 kinematic boxes scaled 5.43 x 1 x 1 in a stack and one box of the
// same size falling onto it at (0, -50, 0), lifted back every 30 frames so it keeps landing.
//  - BM_EngineFrame: one engine frame (fixed 60 Hz clock) of a scene holding them as BoxCollider
//    and Rigidbody nodes: the frame's own steps, the world's node-to-body and body-to-node sync,
//    contact starts, and the Bullet step.
//  - BM_BareBullet: the same bodies in a plain btDiscreteDynamicsWorld, stepped the same way
//    (PhysicsWorld3D::kSubSteps sub-steps a frame), reading the falling box's placement and its
//    contact manifolds each frame.
// bench/physics_compare.sh runs them in alternating rounds and prints the median ratio.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchContent.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Physics3dComponents.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace {

/// One empty scene.
constexpr const char* kScene = R"({ "nodes": [] })";

constexpr int kTower = 50;
constexpr int kLiftEvery = 30;  // frames: the falling box lands after about 17 and rests
constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravity = -50;
const Vec3 kCubeScale{5.43f, 1, 1};
const Vec3 kDropFrom{0.7f, kTower + 1.5f, 0};

SceneNode* addBox(Engine& engine, std::string name, Vec3 position, bool kinematic) {
  auto made = std::make_unique<SceneNode>(std::move(name));
  made->setLocalPosition(position);
  made->setLocalScale(kCubeScale);
  made->add<BoxCollider>();
  auto* rb = made->add<Rigidbody>();
  rb->isKinematic = kinematic;
  rb->useGravity = !kinematic;
  SceneNode* node = engine.sceneRoot()->addChild(std::move(made));
  engine.wake(*node);
  return node;
}

void BM_EngineFrame(benchmark::State& state) {
  BenchContent content("physics-bench", kScene);
  EngineConfig config;
  config.contentDir = content.dir();
  config.buildScenes = {"Main"};
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(engine);
  registerPhysics3dComponents(engine.registry());
  engine.loadScene("Main");
  engine.applySceneRequests();
  engine.sceneObject<PhysicsWorld3D>().setGravity({0, kGravity, 0});
  for (int i = 0; i < kTower; ++i) addBox(engine, "Cube" + std::to_string(i), {0, float(i), 0}, true);
  SceneNode* falling = addBox(engine, "Falling", kDropFrom, false);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kLiftEvery == 0) {
      falling->setLocalPosition(kDropFrom);
      falling->setLocalRotation({});
      falling->get<Rigidbody>()->setVelocity({});
    }
    engine.step();
  }
  state.counters["bodies"] = double(engine.sceneObject<PhysicsWorld3D>().bodyCount());
  state.counters["y"] = falling->position().y;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

struct BareBullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape shape{btVector3(kCubeScale.x / 2, kCubeScale.y / 2, kCubeScale.z / 2)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  BareBullet() { world.setGravity(btVector3(0, kGravity, 0)); }
  ~BareBullet() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody* add(btVector3 position, bool kinematic) {
    btScalar mass = kinematic ? 0 : 1;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(position);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }
};

void BM_BareBullet(benchmark::State& state) {
  BareBullet bare;
  for (int i = 0; i < kTower; ++i) bare.add(btVector3(0, btScalar(i), 0), true);
  const btVector3 dropFrom(kDropFrom.x, kDropFrom.y, kDropFrom.z);
  btRigidBody* falling = bare.add(dropFrom, false);
  std::vector<std::pair<const void*, const void*>> touching, now;
  int frame = 0, starts = 0;
  btVector3 placed;
  const float subStep = kDt / PhysicsWorld3D::kSubSteps;
  for (auto _ : state) {
    if (++frame % kLiftEvery == 0) {
      btTransform t(btQuaternion::getIdentity(), dropFrom);
      falling->setWorldTransform(t);
      falling->setInterpolationWorldTransform(t);
      falling->setLinearVelocity(btVector3(0, 0, 0));
      falling->setAngularVelocity(btVector3(0, 0, 0));
      falling->activate(true);
    }
    for (int i = 0; i < PhysicsWorld3D::kSubSteps; ++i) bare.world.stepSimulation(subStep, 0);
    placed = falling->getWorldTransform().getOrigin();
    now.clear();
    for (int i = 0; i < bare.dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = bare.dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      std::pair<const void*, const void*> key = std::minmax<const void*>(m->getBody0(), m->getBody1());
      now.push_back(key);
      if (!std::binary_search(touching.begin(), touching.end(), key)) ++starts;
    }
    std::sort(now.begin(), now.end());
    touching.swap(now);
    benchmark::DoNotOptimize(placed);
  }
  state.counters["bodies"] = double(bare.world.getNumCollisionObjects());
  state.counters["y"] = placed.y();
  state.counters["starts"] = starts;
}
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
