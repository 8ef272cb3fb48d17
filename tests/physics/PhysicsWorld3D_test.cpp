// 3D rigid bodies: the flag table of Rigidbody, contact starts after the step, bodies frozen in
// their own handler, nodes and bodies kept in step both ways, and the block tower the stacking
// game builds (cubes scaled 5.43 x 1 x 1 falling at 50 units/s^2, frozen at first contact).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Physics3dComponents.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kGravity = -50;

/// Height lost after n fixed steps of a fall from rest: each sub-step adds gravity to the velocity,
/// then the velocity to the position.
float fallAfter(int n) {
  float h = kDt / PhysicsWorld3D::kSubSteps;
  float m = float(n * PhysicsWorld3D::kSubSteps);
  return -kGravity * h * h * m * (m + 1) / 2;
}

using Pairs = std::vector<std::string>;

/// The pairs told so far, both ways, in a stable order.
Pairs sortedPairs() {
  auto pairs = contactPairs();
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

class Bodies : public PhysicsTest<registerPhysics3dComponents> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    world().setGravity({0, kGravity, 0});
  }
  PhysicsWorld3D& world() { return engine().sceneObject<PhysicsWorld3D>(); }

  /// A box collider; with `rigid`, a Rigidbody with these flags too. Every box records contacts.
  SceneNode* box(std::string name, Vec3 position, Vec3 scale = {1, 1, 1}, bool rigid = false, bool gravity = false,
                 bool kinematic = false, SceneNode* parent = nullptr) {
    return spawn(std::move(name), position, [&](SceneNode& n) {
      n.setLocalScale(scale);
      n.add<BoxCollider>();
      if (rigid) {
        auto* rb = n.add<Rigidbody>();
        rb->useGravity = gravity;
        rb->isKinematic = kinematic;
      }
      n.add<Recorder>();
    }, parent);
  }
  SceneNode* ground(Vec3 position = {0, -0.5f, 0}, Vec3 scale = {40, 1, 40}) { return box("Ground", position, scale); }
  static Rigidbody& rb(SceneNode* n) { return *n->get<Rigidbody>(); }
  /// The cube freezes itself at its first contact, as the stacking game's cubes do.
  static void freezeOnContact(SceneNode* n) {
    n->get<Recorder>()->onTouch = [](Recorder& r, const Contact&) { r.node().get<Rigidbody>()->isKinematic = true; };
  }
};

struct FlagCase {
  const char* name;
  bool gravity;
  bool kinematic;
  bool falls;
};

TEST_F(Bodies, FlagTableSaysWhetherABodyFalls) {
  const FlagCase cases[] = {
      {"both off: stays where its node is put", false, false, false},
      {"gravity: falls", true, false, true},
      {"kinematic: stays", false, true, false},
      {"kinematic with gravity: stays", true, true, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode* n = box("Body", {2, 10, 0}, {1, 1, 1}, true, c.gravity, c.kinematic);
    engine().runFrames(30);
    if (c.falls) {
      EXPECT_NEAR(n->position().y, 10 - fallAfter(30), 1e-3);
      EXPECT_NEAR(rb(n).velocity().y, kGravity * 30 * kDt, 1e-3);
    } else {
      EXPECT_EQ(n->position(), (Vec3{2, 10, 0}));
      EXPECT_EQ(rb(n).velocity(), (Vec3{}));
    }
    EXPECT_EQ(n->position().x, 2.0f);
    n->destroy();
    engine().runFrames(1);
  }
}

TEST_F(Bodies, FlagsSwitchedMidFlightStopTheBodyWhereItIsAndGravityStartsItFromRest) {
  const FlagCase cases[] = {
      {"switched to kinematic", true, true, false},
      {"gravity switched off", false, false, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode* n = box("Body", {0, 20, 0}, {1, 1, 1}, true, true, false);
    engine().runFrames(20);
    Vec3 there = n->position();
    EXPECT_NEAR(there.y, 20 - fallAfter(20), 1e-3);
    rb(n).useGravity = c.gravity;
    rb(n).isKinematic = c.kinematic;
    if (c.kinematic) {
      EXPECT_EQ(rb(n).velocity(), (Vec3{})) << "zero as soon as it is kinematic";
    }
    engine().runFrames(20);
    EXPECT_EQ(n->position(), there);
    EXPECT_EQ(rb(n).velocity(), (Vec3{}));
    rb(n).useGravity = true;
    rb(n).isKinematic = false;
    engine().runFrames(10);
    EXPECT_NEAR(n->position().y, there.y - fallAfter(10), 1e-3);
    n->destroy();
    engine().runFrames(1);
  }
}

TEST_F(Bodies, AKinematicBodyIsNotPushedAndABodyLandsOnIt) {
  SceneNode* platform = box("Platform", {0, 0, 0}, {4, 1, 4}, true, false, true);
  SceneNode* cube = box("Cube", {0.3f, 3, 0}, {1, 1, 1}, true, true, false);
  engine().runFrames(120);
  EXPECT_EQ(platform->position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(platform->rotation(), (Quat{}));
  EXPECT_NEAR(cube->position().y, 1, 0.05) << "rests on top";
  EXPECT_LT(length(rb(cube).velocity()), 0.01f);
}

TEST_F(Bodies, AContactStartReachesBothNodesOnceAfterTheStepAndAgainAfterParting) {
  // Let down gently (0.05 units), so the landing does not hop off the ground again.
  ground();
  SceneNode* cube = box("Cube", {0, 0.55f, 0}, {1, 1, 1}, true, true, false);
  int frames = 0;
  while (contactNotes().empty() && frames++ < 120) engine().runFrames(1);
  ASSERT_EQ(sortedPairs(), (Pairs{"Cube<-Ground", "Ground<-Cube"}));
  // Told after the step that found it: its step, with the node already where that step put the body.
  const ContactNote& told = contactNotes()[0].self == "Cube" ? contactNotes()[0] : contactNotes()[1];
  EXPECT_EQ(told.step, engine().simulationSteps());
  EXPECT_EQ(told.position, cube->position());
  EXPECT_NEAR(told.position.y, 0.5f, 0.01f);

  engine().runFrames(120);  // rests: still the one touch
  EXPECT_EQ(contactNotes().size(), 2u);
  contactNotes().clear();
  cube->setLocalPosition({0, 0.55f, 0});  // lifted by code: the touch ends, then a new one begins
  engine().runFrames(120);
  EXPECT_EQ(sortedPairs(), (Pairs{"Cube<-Ground", "Ground<-Cube"}));
}

TEST_F(Bodies, ABodyFrozenInItsOwnHandlerStaysExactlyWhereTheStepLeftIt) {
  const char* below[] = {"Ground", "Tower"};
  for (const char* what : below) {
    SCOPED_TRACE(what);
    SceneNode* base = std::string(what) == "Ground" ? ground() : box("Tower", {0, -0.5f, 0}, {5.43f, 1, 1}, true, false, true);
    SceneNode* cube = box("Cube", {0.7f, 1.5f, 0}, {5.43f, 1, 1}, true, true, false);
    Vec3 velocityInHandler{1, 1, 1};
    cube->get<Recorder>()->onTouch = [&](Recorder& r, const Contact&) {
      auto* body = r.node().get<Rigidbody>();
      body->isKinematic = true;
      velocityInHandler = body->velocity();
    };
    engine().runFrames(60);
    ASSERT_EQ(contactNotes().size(), 2u);
    const ContactNote& frozen = contactNotes()[0].self == "Cube" ? contactNotes()[0] : contactNotes()[1];
    EXPECT_EQ(velocityInHandler, (Vec3{}));
    Quat turn = cube->rotation();
    engine().runFrames(60);
    EXPECT_EQ(cube->position(), frozen.position);
    EXPECT_EQ(cube->rotation(), turn);
    EXPECT_EQ(rb(cube).velocity(), (Vec3{}));
    EXPECT_EQ(contactNotes().size(), 2u) << "no further contact once frozen";
    contactNotes().clear();
    base->destroy();
    cube->destroy();
    engine().runFrames(1);
  }
}

TEST_F(Bodies, ANodeMovedByCodeMovesItsBody) {
  SceneNode* floor = ground({0, -0.5f, 0}, {4, 1, 4});
  floor->setLocalPosition({20, -0.5f, 0});  // the static ground moves; its old place is empty
  SceneNode* lands = box("Lands", {20, 2, 0}, {1, 1, 1}, true, true, false);
  SceneNode* passes = box("Passes", {0, 2, 0}, {1, 1, 1}, true, true, false);
  engine().runFrames(60);
  EXPECT_NEAR(lands->position().y, 0.5f, 0.05f);
  EXPECT_LT(passes->position().y, -5);

  // A body with both flags off drifts as code moves it, and falls from there once let go.
  SceneNode* drifting = box("Drifting", {10, 8, 3}, {5.43f, 1, 1}, true, false, false);
  for (int i = 1; i <= 30; ++i) {
    drifting->setLocalPosition({10 - 3.5f * kDt * i, 8, 3});
    engine().runFrames(1);
    EXPECT_EQ(drifting->position(), (Vec3{10 - 3.5f * kDt * i, 8, 3}));
  }
  rb(drifting).useGravity = true;
  engine().runFrames(10);
  EXPECT_NEAR(drifting->position().y, 8 - fallAfter(10), 1e-3);
  EXPECT_NEAR(drifting->position().x, 10 - 3.5f * kDt * 30, 1e-4);
}

TEST_F(Bodies, AVelocitySetByCodeMovesABodyWithoutGravityAndNotAKinematicOne) {
  SceneNode* resting = box("Resting", {0, 5, 0}, {1, 1, 1}, true, false, false);
  SceneNode* kinematic = box("Kinematic", {5, 5, 0}, {1, 1, 1}, true, false, true);
  rb(resting).setVelocity({3, 0, 0});
  rb(kinematic).setVelocity({3, 0, 0});
  engine().runFrames(60);
  EXPECT_NEAR(resting->position().x, 3, 1e-3);
  EXPECT_NEAR(resting->position().y, 5, 1e-6);
  EXPECT_NEAR(rb(resting).velocity().x, 3, 1e-4);
  EXPECT_EQ(kinematic->position(), (Vec3{5, 5, 0}));
  EXPECT_EQ(rb(kinematic).velocity(), (Vec3{}));
}

TEST_F(Bodies, AFallingBodyPlacesItsNodeUnderAMovedTurnedScaledParent) {
  SceneNode* container = spawn("Container", {3, 4, 1});
  container->setLocalScale({2, 2, 2});
  container->setLocalEulerAngles({0, 90, 0});
  SceneNode* cube = box("Cube", {1, 1, 0}, {1, 1, 1}, true, true, false, container);
  Vec3 start = cube->position();
  EXPECT_NEAR(start.y, 6, 1e-5);
  engine().runFrames(20);
  Vec3 now = cube->position();
  EXPECT_NEAR(now.x, start.x, 1e-4);
  EXPECT_NEAR(now.z, start.z, 1e-4);
  EXPECT_NEAR(now.y, start.y - fallAfter(20), 1e-3);
  EXPECT_NEAR(cube->localPosition().y, 1 - fallAfter(20) / 2, 1e-3) << "local units are the container's";
}

struct ScaleCase {
  const char* name;
  float pillarX;
  Vec3 parentScale;
  Vec3 cubeScale;
  bool lands;
};

TEST_F(Bodies, ABoxScalesWithItsNodesWorldScale) {
  // A cube 5.43 wide (half 2.715) falls past or onto a thin pillar beside its centre.
  const ScaleCase cases[] = {
      {"pillar under the scaled end", 2.5f, {1, 1, 1}, {5.43f, 1, 1}, true},
      {"pillar beyond the scaled end", 3.2f, {1, 1, 1}, {5.43f, 1, 1}, false},
      {"unscaled cube misses", 2.5f, {1, 1, 1}, {1, 1, 1}, false},
      {"parent's scale counts", 2.5f, {2, 1, 1}, {2.715f, 1, 1}, true},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode* pillar = box("Pillar", {c.pillarX, -1, 0}, {0.4f, 2, 0.4f});
    SceneNode* container = spawn("Container", {});
    container->setLocalScale(c.parentScale);
    freezeOnContact(box("Cube", {0, 1, 0}, c.cubeScale, true, true, false, container));
    engine().runFrames(40);
    EXPECT_EQ(contactNotes().size(), c.lands ? 2u : 0u);
    contactNotes().clear();
    pillar->destroy();
    container->destroy();
    engine().runFrames(1);
  }
}

TEST_F(Bodies, InactiveAndDestroyedNodesLeaveTheWorld) {
  SceneNode* floor = ground();
  SceneNode* cube = box("Cube", {0, 0.5f, 0}, {1, 1, 1}, true, true, false);
  engine().runFrames(1);
  EXPECT_EQ(world().bodyCount(), 2u);
  floor->setActive(false);
  engine().runFrames(30);
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_LT(cube->position().y, -2) << "falls through the inactive ground";
  cube->destroy();
  engine().runFrames(1);
  EXPECT_EQ(world().bodyCount(), 0u);
  floor->setActive(true);
  engine().runFrames(1);
  EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(Bodies, ATemplateCubeWithGravityOffWaitsUntilItsFlagIsOn) {
  ground();
  SceneNode* cube = engine().instantiate("Prefabs/Cube", nullptr, {0, 0.55f, 0});
  ASSERT_TRUE(cube);
  engine().runFrames(30);
  EXPECT_EQ(cube->position(), (Vec3{0, 0.55f, 0}));
  rb(cube).useGravity = true;
  engine().runFrames(60);
  EXPECT_NEAR(cube->position().y, 0.5f, 0.05f);
  EXPECT_EQ(sortedPairs(), (Pairs{"Cube<-Ground", "Ground<-Cube"}));
}

struct TowerCase {
  const char* name;
  float swing;  // how far off the centre line cubes land: x = swing * sin(2.4 i)
  float tiltLimit;
};

TEST_F(Bodies, FiftyCubesStackUprightEachFrozenAtItsFirstContact) {
  // The stacking game: a static footing, each cube spawned two units above the block count, let
  // fall at (0, -50, 0) and frozen by its own handler. Every landing comes at the same point of
  // a fixed step, the one where a base tilted by rounding is met by one end first.
  const TowerCase cases[] = {
      {"each centre over the cube below", 1.2f, 1e-3f},
      {"some centres beyond the edge below: they tip, a little", 1.6f, 0.03f},
  };
  for (const TowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode* footing = box("Footing", {0, 0, 0}, {6, 1, 2});
    SceneNode* tower = spawn("Tower", {0, 0, 0});
    float previousY = 0, worstTilt = 0, worstSink = 0;
    for (int i = 0; i < 50; ++i) {
      float x = c.swing * std::sin(float(i) * 2.4f);
      SceneNode* cube = box("Cube" + std::to_string(i), {x, float(i) + 2, 0}, {5.43f, 1, 1}, true, false, false, tower);
      freezeOnContact(cube);
      engine().runFrames(1);
      rb(cube).useGravity = true;
      int frames = 0;
      while (!rb(cube).isKinematic && frames++ < 120) engine().runFrames(1);
      ASSERT_TRUE(rb(cube).isKinematic) << "cube " << i << " never touched";
      float y = cube->position().y;
      worstTilt = std::max(worstTilt, std::fabs(cube->rotation().z));
      worstSink = std::max(worstSink, previousY + 1 - y);
      EXPECT_GT(y, previousY + 0.9f) << "cube " << i << " landed on the one before";
      previousY = y;
    }
    EXPECT_LE(worstTilt, c.tiltLimit);
    EXPECT_LT(worstSink, 0.05f);
    std::printf("50 cubes, %s: worst |rotation z| %.6f, deepest sink into the cube below %.4f\n", c.name, worstTilt, worstSink);
    contactNotes().clear();
    footing->destroy();
    tower->destroy();
    engine().runFrames(1);
  }
}

TEST_F(Bodies, ASceneSwitchTakesTheWorldAway) {
  ground();
  box("Cube", {0, 2, 0}, {1, 1, 1}, true, true, false);
  engine().runFrames(2);
  ASSERT_NE(engine().findSceneObject<PhysicsWorld3D>(), nullptr);
  engine().loadScene("Other");
  engine().runFrames(1);
  EXPECT_EQ(engine().findSceneObject<PhysicsWorld3D>(), nullptr);
  engine().runFrames(60);  // no step of the old world runs
  EXPECT_TRUE(contactNotes().empty());
  EXPECT_EQ(world().gravity(), (Vec3{0, -10, 0})) << "a fresh world with Bullet's default gravity";
  EXPECT_EQ(world().bodyCount(), 0u);
}

}  // namespace
