// 2D triggers: Collider2D bodies follow their nodes; overlap begins reach both nodes after the
// step, once per overlap; spawning inside a trigger reports at the next step.

#include <algorithm>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2dComponents.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace {

// Drives trigger contacts through a running engine and checks which node is told of which, and
// when. Tests place colliders, run frames and read what the Recorders noted in one shared list;
// takePairs() empties that list, so the next check sees only newer contacts. Contacts come from a
// fixed step, so a moved or new node needs runFrames before its contacts can be checked. They mark
// the beginning of an overlap; staying inside or leaving adds none.
class Triggers : public PhysicsTest<registerPhysics2dComponents> {
 protected:
  /// A box collider with a Recorder, in canvas units.
  SceneNode* collider(std::string name, Vec3 position, Vec2 size, bool trigger, SceneNode* parent = nullptr) {
    // Capturing size and trigger by reference works because spawn calls the setup before it
    // returns and does not keep it.
    return spawn(std::move(name), position, [&](SceneNode& n) {
      auto* c = n.add<Collider2D>();
      c->size = size;
      c->isTrigger = trigger;
      n.add<Recorder>();
    }, parent);
  }
  // Looked up on each call rather than stored, because a scene switch replaces the world.
  PhysicsWorld2D& world() { return engine().sceneObject<PhysicsWorld2D>(); }
  /// The pairs told so far, both ways, in a stable order, cleared.
  std::vector<std::string> takePairs() {
    // Sorting keeps the tests independent of which of the two nodes is told first.
    auto pairs = contactPairs();
    std::sort(pairs.begin(), pairs.end());
    contactNotes().clear();
    return pairs;
  }
};

using Pairs = std::vector<std::string>;

TEST_F(Triggers, AnOverlapBeginsOnceForBothNodesAndAgainAfterLeavingAndReentering) {
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  SceneNode* item = collider("Item", {-400, 0, 0}, {50, 50}, false);
  engine().runFrames(3);
  EXPECT_TRUE(takePairs().empty());

  item->setLocalPosition({-110, 0, 0});  // 15 units into the zone
  engine().runFrames(1);
  ASSERT_EQ(contactNotes().size(), 2u);
  EXPECT_EQ(contactNotes()[0].step, engine().simulationSteps()) << "reported at the step that saw it";
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));

  // The item stays in the zone at all 21 positions, so moving a body must not count as a new
  // overlap.
  for (int x = -100; x <= 100; x += 10) {  // gliding through: one overlap
    item->setLocalPosition({float(x), 0, 0});
    engine().runFrames(1);
  }
  item->setLocalPosition({400, 0, 0});  // its end reports nothing
  engine().runFrames(5);
  EXPECT_TRUE(takePairs().empty());

  // Comes back over the zone's top right corner: the item spans x 75 to 125 and y 15 to 65, the
  // zone ends at 100 and 50.
  item->setLocalPosition({100, 40, 0});
  engine().runFrames(2);
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));
}

TEST_F(Triggers, ANodeSpawnedInsideATriggerReportsAtTheNextStepWithItsTemplateShape) {
  SceneNode* zone = engine().instantiate("Prefabs/Zone", nullptr, {300, -200, 0});
  engine().runFrames(2);
  // The template's circle (radius 40, offset 10 to the right) reaches 20 units into the zone.
  SceneNode* item = engine().instantiate("Prefabs/Item", nullptr, {300 + 100 + 10, -200, 0});
  ASSERT_TRUE(zone && item);
  EXPECT_TRUE(contactNotes().empty()) << "nothing before a step";
  // Taken after the spawn, so before + 1 below proves that the very next step reports the contact,
  // not a later one.
  uint64_t before = engine().simulationSteps();
  engine().runFrames(1);
  ASSERT_EQ(contactNotes().size(), 2u);
  EXPECT_EQ(contactNotes()[0].step, before + 1);
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));
  engine().runFrames(10);
  EXPECT_TRUE(takePairs().empty());

  // The circle's centre is at 440 + 10 = 450 and its left end at 410, while the zone ends at 400.
  engine().instantiate("Prefabs/Item", nullptr, {300 + 100 + 40, -200, 0});  // 10 units short of it
  engine().runFrames(3);
  EXPECT_TRUE(takePairs().empty());
}

struct ShapeCase {
  const char* name;
  bool circle;
  Vec2 size;  // box width and height, or the circle's radius in x
  // In the node's own units, so the node's scale multiplies it: -40 at scale 3 shifts the shape by
  // -120, and a node at 230 has its box centred on 110, spanning 80 to 140.
  Vec2 offset;
  float scale;
  float zoneTurn;  // degrees about z
  Vec3 position;
  bool overlaps;
};

// Most cases miss or reach the zone by a few units, so an error in one factor flips the result.
// The circle at {108, 58} is 8 past the corner both ways, about 11.3 away, so radius 10 misses
// although its bounding box overlaps. Turned by 90 degrees, the zone covers x -50 to 50 and y -100
// to 100: a box at y 105 reaches down to 95, one at x 65 only to 55.
TEST_F(Triggers, ShapesFollowTheirNodesSizeOffsetScaleAndTurn) {
  // The zone: 200 x 100 around the origin (x in [-100, 100], y in [-50, 50]) unless turned.
  const ShapeCase cases[] = {
      {"box edge just inside", false, {20, 20}, {}, 1, 0, {105, 0, 0}, true},
      {"box edge just outside", false, {20, 20}, {}, 1, 0, {115, 0, 0}, false},
      {"circle over the top edge", true, {10, 0}, {}, 1, 0, {0, 58, 0}, true},
      {"circle above the top edge", true, {10, 0}, {}, 1, 0, {0, 62, 0}, false},
      {"circle off the corner, inside its bounding box", true, {10, 0}, {}, 1, 0, {108, 58, 0}, false},
      {"offset shape reaches in", false, {20, 20}, {-100, 0}, 1, 0, {200, 0, 0}, true},
      {"offset shape points away", false, {20, 20}, {100, 0}, 1, 0, {95, 0, 0}, false},
      {"scaled box reaches in", false, {20, 20}, {}, 3, 0, {125, 0, 0}, true},
      {"scaled offset moves with the scale", false, {20, 20}, {-40, 0}, 3, 0, {230, 0, 0}, true},
      {"turned zone is tall", false, {20, 20}, {}, 1, 90, {0, 105, 0}, true},
      {"turned zone is narrow", false, {20, 20}, {}, 1, 90, {65, 0, 0}, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode* zone = collider("Zone", {}, {200, 100}, true);
    zone->setLocalEulerAngles({0, 0, c.zoneTurn});
    SceneNode* item = spawn("Item", c.position, [&](SceneNode& n) {
      auto* col = n.add<Collider2D>();
      col->shape = c.circle ? "circle" : "box";
      col->size = c.size;
      // Both fields are filled from the same case; the shape name decides which one counts.
      col->radius = c.size.x;
      col->offset = c.offset;
      n.setLocalScale({c.scale, c.scale, 1});
    });
    engine().runFrames(1);
    EXPECT_EQ(!contactNotes().empty(), c.overlaps);
    // The list outlives each case, so one overlap left in it would make every later case look like
    // a hit.
    contactNotes().clear();
    zone->destroy();
    item->destroy();
    engine().runFrames(1);
  }
}

// The item hangs from the scene root, so the canvas does not scale it: at 1065 its left edge is
// 1055, 5 units clear of the zone, and at 1055 it is 1045, 5 units in.
TEST_F(Triggers, AParentsPlacementAndScaleCarryIntoTheWorld) {
  SceneNode* canvas = engine().find("Canvas");
  canvas->setLocalPosition({1000, 0, 0});
  canvas->setLocalScale({0.5f, 0.5f, 1});
  collider("Zone", {0, 0, 0}, {200, 100}, true, canvas);  // x in [950, 1050] in the world
  SceneNode* item = collider("Item", {1065, 0, 0}, {20, 20}, false);
  engine().runFrames(1);
  EXPECT_TRUE(takePairs().empty());
  item->setLocalPosition({1055, 0, 0});
  engine().runFrames(1);
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));
}

TEST_F(Triggers, SolidCollidersIgnoreEachOtherUntilOneBecomesATrigger) {
  SceneNode* a = collider("A", {0, 0, 0}, {100, 100}, false);
  collider("B", {20, 0, 0}, {100, 100}, false);
  engine().runFrames(3);
  EXPECT_TRUE(takePairs().empty());
  // The two already overlap and nothing moves, so the changed flag alone must make the world begin
  // the overlap.
  a->get<Collider2D>()->isTrigger = true;
  engine().runFrames(2);
  EXPECT_EQ(takePairs(), (Pairs{"A<-B", "B<-A"}));
  collider("C", {-20, 0, 0}, {100, 100}, true);  // meets the trigger and the solid one
  engine().runFrames(2);
  // A and B still overlap but were already told, so only C's two overlaps appear, each from both
  // sides.
  EXPECT_EQ(takePairs(), (Pairs{"A<-C", "B<-C", "C<-A", "C<-B"}));
  EXPECT_EQ(world().bodyCount(), 3u);
}

TEST_F(Triggers, ResizingDuringAnOverlapDoesNotBeginItAgain) {
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  SceneNode* item = collider("Item", {90, 0, 0}, {40, 40}, false);
  engine().runFrames(1);
  EXPECT_EQ(takePairs().size(), 2u);
  // The scale runs from 0.6 to 1.5, so the item's left edge goes from 78 to 60 and never leaves
  // the zone, which ends at 100. A shape that follows the new scale must keep the overlap it had.
  for (int i = 1; i <= 10; ++i) {  // an item popping in, its scale tweened while inside
    item->setLocalScale({0.5f + 0.1f * i, 0.5f + 0.1f * i, 1});
    engine().runFrames(1);
  }
  EXPECT_TRUE(takePairs().empty());
}

TEST_F(Triggers, DeactivatedAndDestroyedNodesLeaveTheWorld) {
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  SceneNode* item = collider("Item", {0, 0, 0}, {20, 20}, false);
  engine().runFrames(1);
  EXPECT_EQ(takePairs().size(), 2u);
  item->setActive(false);
  engine().runFrames(2);
  // Only the zone's body is left; an inactive node has none, though the node itself still exists.
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_TRUE(takePairs().empty());
  item->setActive(true);  // back inside: a new overlap
  engine().runFrames(1);
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));
  item->destroy();
  engine().runFrames(2);
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_TRUE(takePairs().empty());
}

TEST_F(Triggers, AHandlerMayChangeTheWorldItIsToldAbout) {
  SceneNode* zone = collider("Zone", {0, 0, 0}, {200, 100}, true);
  SceneNode* item = collider("Item", {0, 0, 0}, {20, 20}, false);
  zone->get<Recorder>()->onTouch = [&](Recorder&, const Contact& c) {
    // The zone is told of Late in the next step too. Without this check the handler would then
    // deactivate Late and spawn yet another.
    if (c.other->name() != "Item") return;
    c.other->setActive(false);                        // its body leaves the world
    collider("Late", {50, 0, 0}, {20, 20}, false);    // a body joins it
  };
  engine().runFrames(1);
  // Both sides of the first overlap are told even though the handler switches Item off, and Late
  // waits for the next step.
  EXPECT_EQ(takePairs(), (Pairs{"Item<-Zone", "Zone<-Item"}));
  EXPECT_FALSE(item->activeSelf());
  engine().runFrames(1);
  EXPECT_EQ(takePairs(), (Pairs{"Late<-Zone", "Zone<-Late"}));
}

TEST_F(Triggers, AnUnknownShapeIsABoxWithOneLogLine) {
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  spawn("Odd", {105, 0, 0}, [](SceneNode& n) {
    auto* c = n.add<Collider2D>();
    c->shape = "star";
    c->size = {20, 20};
  });
  // The line is there before any frame has run, so the shape is checked as the node joins the
  // scene. Taking it also keeps the fixture from failing on an unexpected log line.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"Collider2D on \"Odd\": unknown shape \"star\", using a box"}));
  engine().runFrames(1);
  // Odd has no Recorder, so only the zone's side is noted. Its box reaches from 115 to 95, inside
  // the zone's edge at 100.
  EXPECT_EQ(takePairs(), (Pairs{"Zone<-Odd"}));
}

TEST_F(Triggers, ASceneSwitchTakesTheWorldAway) {
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  collider("Item", {0, 0, 0}, {20, 20}, false);
  engine().runFrames(1);
  ASSERT_NE(engine().findSceneObject<PhysicsWorld2D>(), nullptr);
  engine().loadScene("Other");
  engine().runFrames(1);
  // Asks with the lookup that can answer null; world() returns a reference and could not show that
  // the world is gone.
  EXPECT_EQ(engine().findSceneObject<PhysicsWorld2D>(), nullptr);
  engine().runFrames(3);  // no step of the old world runs
  // The notes are static and survive the switch, so the first scene's pair must go before the last
  // check.
  contactNotes().clear();
  collider("Zone", {0, 0, 0}, {200, 100}, true);
  engine().runFrames(1);
  // Had the old Zone and Item been carried over, the count would be 3 and the new zone would have
  // met Item.
  EXPECT_EQ(world().bodyCount(), 1u) << "a fresh world holds only the new scene's bodies";
  EXPECT_TRUE(contactNotes().empty());
}

}  // namespace
