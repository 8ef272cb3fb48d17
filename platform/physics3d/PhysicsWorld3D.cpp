#include "platform/physics3d/PhysicsWorld3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/scene/SceneNode.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace {

// How a body moves, from its Rigidbody's flags (Static: no Rigidbody).
enum class Motion { Static, Kinematic, Resting, Falling };

btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

Motion motionOf(const Rigidbody* rb) {
  if (!rb) return Motion::Static;
  if (rb->isKinematic) return Motion::Kinematic;
  return rb->useGravity ? Motion::Falling : Motion::Resting;
}

bool isDynamic(Motion m) { return m == Motion::Resting || m == Motion::Falling; }

Vec3 abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

struct PhysicsBody3D {
  BoxCollider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // on the same node; none for a static body
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btRigidBody> body;  // made at the first step that finds the node active
  Motion motion = Motion::Static;
  bool inWorld = false;
  Vec3 halfExtents{};     // of `shape`, in world units
  Vec3 placedOrigin{};    // the node's placement the body matches: the box centre in world space
  Quat placedRotation{};  // and the node's world rotation
};

using BodyPair = std::pair<PhysicsBody3D*, PhysicsBody3D*>;

struct PhysicsWorld3D::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  ~Impl() {
    // Bullet's world reads its bodies when it goes, so they leave it first.
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->body.get());
      b->collider->world_ = nullptr;
      b->collider->body_ = nullptr;
    }
  }

  Engine& engine;
  Engine::SimulationHandle handle = 0;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<PhysicsBody3D>> bodies;  // in the order they were added
  std::vector<BodyPair> touching;                      // sorted; pairs with contact points after the last step
  std::vector<BodyPair> touchingNow, starts;           // reused each step

  void syncToBody(PhysicsBody3D& b);
  void build(PhysicsBody3D& b, Vec3 halfExtents);
  void setMass(PhysicsBody3D& b);
  void setMotion(PhysicsBody3D& b, Motion motion);
  void place(PhysicsBody3D& b, Vec3 origin, Quat rotation);
  void leaveWorld(PhysicsBody3D& b);
  void syncToNode(PhysicsBody3D& b);
  void reportContactStarts();
};

// [Nodes to bodies]

void PhysicsWorld3D::Impl::syncToBody(PhysicsBody3D& b) {
  SceneNode& node = b.collider->node();
  if (!node.activeInHierarchy()) {
    if (b.inWorld) leaveWorld(b);
    return;
  }
  Vec3 halfExtents = abs(b.collider->size * node.worldScale()) * 0.5f;
  if (!b.body || !(halfExtents == b.halfExtents)) build(b, halfExtents);
  Motion motion = motionOf(b.rigidbody);
  if (motion != b.motion) setMotion(b, motion);
  if (!b.inWorld) {
    world.addRigidBody(b.body.get());
    b.inWorld = true;
  }
  Vec3 origin = node.localToWorld(b.collider->center);
  Quat rotation = node.rotation();
  if (!(origin == b.placedOrigin) || !(rotation == b.placedRotation)) place(b, origin, rotation);
  if (b.rigidbody && b.rigidbody->velocitySet_) {
    b.rigidbody->velocitySet_ = false;
    if (isDynamic(b.motion)) {
      b.body->setLinearVelocity(toBullet(b.rigidbody->velocity_));
      b.body->activate(true);
    }
  }
}

void PhysicsWorld3D::Impl::build(PhysicsBody3D& b, Vec3 halfExtents) {
  // A new shape for a new size: sizes change rarely (a node rescaled), and Bullet keeps no
  // contact state in a shape, so the body just swaps it while out of the world.
  bool wasInWorld = b.inWorld;
  if (wasInWorld) world.removeRigidBody(b.body.get());
  b.shape = std::make_unique<btBoxShape>(toBullet(halfExtents));
  b.halfExtents = halfExtents;
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.motion = Motion::Static;
    SceneNode& node = b.collider->node();
    place(b, node.localToWorld(b.collider->center), node.rotation());
  } else {
    b.body->setCollisionShape(b.shape.get());
    if (isDynamic(b.motion)) setMass(b);
  }
  if (wasInWorld) world.addRigidBody(b.body.get());
}

void PhysicsWorld3D::Impl::setMass(PhysicsBody3D& b) {
  float mass = b.rigidbody->mass > 0 && std::isfinite(b.rigidbody->mass) ? b.rigidbody->mass : 1.0f;
  btVector3 inertia;
  b.shape->calculateLocalInertia(mass, inertia);
  b.body->setMassProps(mass, inertia);
  b.body->updateInertiaTensor();
}

void PhysicsWorld3D::Impl::setMotion(PhysicsBody3D& b, Motion motion) {
  btRigidBody& body = *b.body;
  // Bullet files a body as static, kinematic or dynamic when it enters the world (its collision
  // filter), so a change of kind goes out of the world and back in.
  bool reenter = b.inWorld && (isDynamic(motion) != isDynamic(b.motion) || !isDynamic(motion));
  if (reenter) world.removeRigidBody(&body);
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (isDynamic(motion)) {
    setMass(b);
  } else {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    flags |= motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body.setCollisionFlags(flags);  // after the mass: a zero mass marks the body static
  if (motion == Motion::Falling) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Only a resting body that starts to fall keeps its velocity (one set by code); every other
  // change starts from rest, so a body whose gravity goes off stops where it is.
  if (!(b.motion == Motion::Resting && motion == Motion::Falling)) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    if (b.rigidbody && !b.rigidbody->velocitySet_) b.rigidbody->velocity_ = {};  // a set one waits to be applied
  }
  // A kinematic body's velocity is read from its move since the last step: none at the switch.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  if (motion == Motion::Kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
  else body.forceActivationState(ACTIVE_TAG);
  b.motion = motion;
  if (reenter) world.addRigidBody(&body);
}

void PhysicsWorld3D::Impl::place(PhysicsBody3D& b, Vec3 origin, Quat rotation) {
  btTransform t(toBullet(rotation), toBullet(origin));
  btRigidBody& body = *b.body;
  body.setWorldTransform(t);
  // Moved by code is put there: a kinematic body gains no velocity from it and sweeps nothing.
  body.setInterpolationWorldTransform(t);
  if (isDynamic(b.motion)) body.activate(true);
  b.placedOrigin = origin;
  b.placedRotation = rotation;
}

void PhysicsWorld3D::Impl::leaveWorld(PhysicsBody3D& b) {
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
  // A body that comes back later starts its contacts afresh.
  std::erase_if(touching, [&](const BodyPair& p) { return p.first == &b || p.second == &b; });
}

// [Bodies to nodes]

void PhysicsWorld3D::Impl::syncToNode(PhysicsBody3D& b) {
  if (!b.inWorld || !isDynamic(b.motion)) return;
  if (b.rigidbody) b.rigidbody->velocity_ = fromBullet(b.body->getLinearVelocity());
  if (!b.body->isActive()) return;  // asleep: it has not moved
  SceneNode& node = b.collider->node();
  const btTransform& t = b.body->getWorldTransform();
  Quat rotation = fromBullet(t.getRotation());
  Vec3 offset = rotate(rotation, b.collider->center * node.worldScale());
  node.setRotation(rotation);
  node.setPosition(fromBullet(t.getOrigin()) - offset);
  // What the node reads back, so the next step sees no move by code where there was none.
  b.placedOrigin = node.localToWorld(b.collider->center);
  b.placedRotation = node.rotation();
}

// [Contacts]

void PhysicsWorld3D::Impl::reportContactStarts() {
  touchingNow.clear();
  starts.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* a = static_cast<PhysicsBody3D*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsBody3D*>(m->getBody1()->getUserPointer());
    if (!a || !b || a == b) continue;
    BodyPair key = a < b ? BodyPair{a, b} : BodyPair{b, a};
    touchingNow.push_back(key);
    if (!std::binary_search(touching.begin(), touching.end(), key) &&
        std::find(starts.begin(), starts.end(), key) == starts.end())
      starts.push_back(key);
  }
  std::sort(touchingNow.begin(), touchingNow.end());
  touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
  touching.swap(touchingNow);
  for (auto [a, b] : starts) engine.reportContact(a->collider->node(), b->collider->node());
}

// [World]

PhysicsWorld3D::PhysicsWorld3D(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  impl_->handle = engine.addSimulation([this](float dt) { step(dt); });
}

PhysicsWorld3D::~PhysicsWorld3D() { impl_->engine.removeSimulation(impl_->handle); }

void PhysicsWorld3D::setGravity(Vec3 gravity) {
  impl_->world.setGravity(toBullet(gravity));
  for (auto& b : impl_->bodies)
    if (b->inWorld && b->motion == Motion::Falling) b->body->activate(true);
}

Vec3 PhysicsWorld3D::gravity() const { return fromBullet(impl_->world.getGravity()); }

void PhysicsWorld3D::step(float dt) {
  Impl& w = *impl_;
  for (auto& b : w.bodies) w.syncToBody(*b);
  // One sub-step of exactly dt: the engine already steps at a fixed rate.
  // Sub-steps of exactly dt / kSubSteps each (a zero sub-step count asks Bullet for one step of
  // the time given, without its own accumulator).
  float subStep = dt / kSubSteps;
  for (int i = 0; i < kSubSteps; ++i) w.world.stepSimulation(subStep, 0);
  for (auto& b : w.bodies) w.syncToNode(*b);
  w.reportContactStarts();
}

size_t PhysicsWorld3D::bodyCount() const { return static_cast<size_t>(impl_->world.getNumCollisionObjects()); }

void PhysicsWorld3D::add(BoxCollider& collider) {
  if (collider.body_) return;
  auto b = std::make_unique<PhysicsBody3D>();
  b->collider = &collider;
  b->rigidbody = collider.node().get<Rigidbody>();
  collider.world_ = this;
  collider.body_ = b.get();
  impl_->bodies.push_back(std::move(b));
}

void PhysicsWorld3D::remove(BoxCollider& collider) {
  PhysicsBody3D* b = collider.body_;
  if (!b) return;
  if (b->inWorld) impl_->leaveWorld(*b);
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  std::erase_if(impl_->bodies, [&](auto& owned) { return owned.get() == b; });
}

void PhysicsWorld3D::attach(Rigidbody& rigidbody) {
  for (auto& b : impl_->bodies)
    if (&b->collider->node() == &rigidbody.node()) b->rigidbody = &rigidbody;
}

void PhysicsWorld3D::detach(Rigidbody& rigidbody) {
  for (auto& b : impl_->bodies)
    if (b->rigidbody == &rigidbody) b->rigidbody = nullptr;
}
