#include "platform/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/scene/SceneNode.h"
#include "platform/physics2d/Collider2D.h"

namespace {

// What a fixture is made from, in Box2D units, to see when the node or the fields changed it.
struct ShapeKey {
  bool circle = false;
  b2Vec2 half{0, 0};    // box
  float radius = 0;     // circle
  b2Vec2 center{0, 0};  // the shape's centre in the body's frame
  friend bool operator==(const ShapeKey& a, const ShapeKey& b) {
    return a.circle == b.circle && a.half == b.half && a.radius == b.radius && a.center == b.center;
  }
};

}  // namespace

struct PhysicsBody2D {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;  // owned by the b2World; none while the node is inactive
  b2Fixture* fixture = nullptr;
  ShapeKey shape;
  bool trigger = false;  // what the contact filter last saw
  b2Vec2 position{0, 0};
  float angle = 0;
};

using BodyPair = std::pair<PhysicsBody2D*, PhysicsBody2D*>;

namespace {

PhysicsBody2D* bodyOf(b2Fixture* f) { return reinterpret_cast<PhysicsBody2D*>(f->GetUserData().pointer); }

// Gathers overlap begins while b2World::Step runs; the world is not touched from in here.
class Events : public b2ContactListener, public b2ContactFilter {
 public:
  std::vector<BodyPair> begins;

  void BeginContact(b2Contact* contact) override {
    begins.emplace_back(bodyOf(contact->GetFixtureA()), bodyOf(contact->GetFixtureB()));
  }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    PhysicsBody2D* ba = bodyOf(a);
    PhysicsBody2D* bb = bodyOf(b);
    return (ba->trigger || bb->trigger) && &ba->collider->node() != &bb->collider->node();
  }
};

}  // namespace

struct PhysicsWorld2D::Impl {
  explicit Impl(Engine& e) : engine(e) {
    world.SetContactListener(&events);
    world.SetContactFilter(&events);
  }
  ~Impl() {
    for (auto& b : bodies) {
      b->collider->world_ = nullptr;
      b->collider->body_ = nullptr;
    }
  }

  Engine& engine;
  Engine::SimulationHandle handle = 0;
  Events events;
  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<PhysicsBody2D>> bodies;  // in the order they were added

  void sync(PhysicsBody2D& b, float unitsPerMeter);
  void makeFixture(PhysicsBody2D& b);
  void destroyBody(PhysicsBody2D& b);
};

namespace {

ShapeKey shapeOf(const Collider2D& c, float unitsPerMeter) {
  Vec3 s = c.node().worldScale();
  float sx = std::fabs(s.x) / unitsPerMeter, sy = std::fabs(s.y) / unitsPerMeter;
  ShapeKey k;
  k.circle = c.shape == "circle";
  k.center = {c.offset.x * s.x / unitsPerMeter, c.offset.y * s.y / unitsPerMeter};
  if (k.circle) k.radius = std::fabs(c.radius) * std::max(sx, sy);
  else k.half = {std::fabs(c.size.x) * sx * 0.5f, std::fabs(c.size.y) * sy * 0.5f};
  return k;
}

void shapeInto(b2PolygonShape& box, const ShapeKey& k) { box.SetAsBox(k.half.x, k.half.y, k.center, 0); }

void shapeInto(b2CircleShape& circle, const ShapeKey& k) {
  circle.m_radius = k.radius;
  circle.m_p = k.center;
}

}  // namespace

void PhysicsWorld2D::Impl::sync(PhysicsBody2D& b, float unitsPerMeter) {
  SceneNode& node = b.collider->node();
  if (!node.activeInHierarchy()) {
    if (b.body) destroyBody(b);
    return;
  }
  Vec3 p = node.position();
  Vec3 across = rotate(node.rotation(), {1, 0, 0});
  b2Vec2 position(p.x / unitsPerMeter, p.y / unitsPerMeter);
  float angle = std::atan2(across.y, across.x);
  if (!b.body) {
    // Dynamic, since Box2D only makes contacts where one side is dynamic; with sensors only and
    // no gravity nothing ever moves it but its node.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = angle;
    def.allowSleep = false;  // a sleeping pair would stop being checked
    def.gravityScale = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world.CreateBody(&def);
    b.position = position;
    b.angle = angle;
    b.shape = shapeOf(*b.collider, unitsPerMeter);
    b.trigger = b.collider->isTrigger;
    makeFixture(b);
    return;
  }
  ShapeKey shape = shapeOf(*b.collider, unitsPerMeter);
  bool moved = !(position == b.position) || angle != b.angle;
  if (!(shape == b.shape)) {
    if (shape.circle != b.shape.circle) {
      b.shape = shape;
      b.body->DestroyFixture(b.fixture);
      makeFixture(b);
    } else {
      // Resized in place, so an overlap that goes on (an item popping in, say) is not begun
      // again; the transform below refreshes the fixture's bounds in the broad phase.
      b.shape = shape;
      if (shape.circle) shapeInto(*static_cast<b2CircleShape*>(b.fixture->GetShape()), shape);
      else shapeInto(*static_cast<b2PolygonShape*>(b.fixture->GetShape()), shape);
      moved = true;
    }
  }
  if (b.collider->isTrigger != b.trigger) {
    b.trigger = b.collider->isTrigger;
    b.fixture->Refilter();
  }
  if (moved) {
    b.body->SetTransform(position, angle);
    b.position = position;
    b.angle = angle;
  }
}

void PhysicsWorld2D::Impl::makeFixture(PhysicsBody2D& b) {
  b2FixtureDef def;
  def.isSensor = true;  // nothing is pushed: a solid collider only differs in whom it meets
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b2PolygonShape box;
  b2CircleShape circle;
  if (b.shape.circle) {
    shapeInto(circle, b.shape);
    def.shape = &circle;
  } else {
    shapeInto(box, b.shape);
    def.shape = &box;
  }
  b.fixture = b.body->CreateFixture(&def);
}

void PhysicsWorld2D::Impl::destroyBody(PhysicsBody2D& b) {
  world.DestroyBody(b.body);  // its end of contact reports nothing
  b.body = nullptr;
  b.fixture = nullptr;
}

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  impl_->handle = engine.addSimulation([this](float dt) { step(dt); });
}

PhysicsWorld2D::~PhysicsWorld2D() { impl_->engine.removeSimulation(impl_->handle); }

void PhysicsWorld2D::setUnitsPerMeter(float units) {
  if (units > 0 && std::isfinite(units)) unitsPerMeter_ = units;
}

void PhysicsWorld2D::step(float dt) {
  Impl& w = *impl_;
  for (auto& b : w.bodies) w.sync(*b, unitsPerMeter_);
  w.events.begins.clear();
  w.world.Step(dt, 8, 3);  // Box2D's usual iterations; sensors need none
  for (auto [a, b] : w.events.begins) w.engine.reportContact(a->collider->node(), b->collider->node());
}

size_t PhysicsWorld2D::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

void PhysicsWorld2D::add(Collider2D& collider) {
  if (collider.body_) return;
  auto b = std::make_unique<PhysicsBody2D>();
  b->collider = &collider;
  collider.world_ = this;
  collider.body_ = b.get();
  impl_->bodies.push_back(std::move(b));
}

void PhysicsWorld2D::remove(Collider2D& collider) {
  PhysicsBody2D* b = collider.body_;
  if (!b) return;
  if (b->body) impl_->destroyBody(*b);
  collider.world_ = nullptr;
  collider.body_ = nullptr;
  std::erase_if(impl_->bodies, [&](auto& owned) { return owned.get() == b; });
}
