/*
 * Builds small node trees in memory, without an engine, and checks searching, sibling order,
 * reparenting, activity and the placing of nodes in world space. The Math tests among them pin
 * down the angle conventions that the node rotations rest on: Euler angles in degrees, turned into
 * quaternions and back. Results that went through rotations are compared with a tolerance, and
 * rotations as turns rather than component by component.
 */
#include "platform/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/base/Math.h"

namespace {

// The parent takes ownership of the new node, so the returned pointer is good only while the tree
// holds that node.
SceneNode* addNamed(SceneNode& parent, const char* name) { return parent.addChild(std::make_unique<SceneNode>(name)); }

// Joins the names in child order with commas, as in "b,c,a,d", so one string comparison checks the
// whole order.
std::string childNames(const SceneNode& n) {
  std::string s;
  for (auto& c : n.children()) s += (s.empty() ? "" : ",") + c->name();
  return s;
}

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Two unit quaternions that turn the same way (q and -q are one rotation).
void expectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::fabs(dot(a, b)), 1.0f, 1e-5f); }

// Brings an angle into the range from 0 up to 360, the form eulerFromQuat() returns. fmod keeps
// the sign of its input, so -30 stays -30 and needs the added turn to become 330.
float wrap(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

TEST(SceneNode, FindsChildrenByExactNamePathAndIndex) {
  SceneNode root("root");
  SceneNode* menu3 = addNamed(root, "menu3");
  SceneNode* menu = addNamed(root, "menu");
  SceneNode* thumb = addNamed(*menu, "thumb");
  SceneNode* text = addNamed(*thumb, "Text");
  EXPECT_EQ(root.findChild("menu"), menu);  // not the earlier "menu3"
  EXPECT_EQ(root.findChild("menu3"), menu3);
  EXPECT_EQ(root.findChild("men"), nullptr);
  EXPECT_EQ(root.find("menu/thumb/Text"), text);
  // A step that is missing halfway gives null, not the last node that was found.
  EXPECT_EQ(root.find("menu/nothing/Text"), nullptr);
  EXPECT_EQ(root.find("menu/thumb/Text/deeper"), nullptr);
  EXPECT_EQ(root.child(0), menu3);
  EXPECT_EQ(root.child(1), menu);
  EXPECT_EQ(root.child(2), nullptr);
  EXPECT_EQ(root.child(-1), nullptr);
  // The root's own name is left out, so the path can be handed straight back to root.find().
  EXPECT_EQ(text->path(), "menu/thumb/Text");
}

TEST(SceneNode, SiblingIndexMovesAChildInTheDrawingOrder) {
  SceneNode root;
  for (const char* n : {"a", "b", "c", "d"}) addNamed(root, n);
  // The rows share one root, and each starts from the order the row before it left. The index
  // counts after the node is taken out: moving "a" to 2 leaves b,c,d and then gives b,c,a,d. An
  // index past either end is held at that end: 99 means last and -5 first.
  struct Row {
    const char* move;
    int to;  // -1: setAsLastSibling
    const char* order;
  } rows[] = {{"a", 2, "b,c,a,d"}, {"d", 0, "d,b,c,a"}, {"b", -1, "d,c,a,b"}, {"c", 99, "d,a,b,c"}, {"c", -5, "c,d,a,b"}};
  for (const Row& r : rows) {
    SceneNode* n = root.findChild(r.move);
    if (r.to == -1) n->setAsLastSibling();
    else n->setSiblingIndex(r.to);
    EXPECT_EQ(childNames(root), r.order) << r.move << " to " << r.to;
  }
  EXPECT_EQ(root.findChild("a")->siblingIndex(), 2);
}

TEST(SceneNode, WorldPositionComposesThroughRotatedAndScaledParents) {
  SceneNode root;
  SceneNode* parent = addNamed(root, "parent");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalEulerAngles({0, 0, 90});
  parent->setLocalScale({2, 2, 2});
  SceneNode* child = addNamed(*parent, "child");
  child->setLocalPosition({1, 0, 0});
  expectNear(child->position(), {10, 2, 0});  // scaled to 2, turned onto +y, moved by the parent
  SceneNode* grand = addNamed(*child, "grand");
  grand->setLocalPosition({0, 1, 0});
  grand->setLocalScale({5, 5, 5});  // a node's own scale does not move it
  // From the inside out: (0, 1, 0) is doubled by the parent's scale, turned 90 degrees to (-2, 0,
  // 0) and added to the child's place (10, 2, 0), which gives (8, 2, 0).
  expectNear(grand->position(), {8, 2, 0});
  root.setLocalPosition({0, 0, -3});
  expectNear(grand->position(), {8, 2, -3});
}

TEST(SceneNode, WorldRotationComposesAndSetRotationWorksInWorldSpace) {
  SceneNode root;
  SceneNode* parent = addNamed(root, "parent");
  parent->setLocalEulerAngles({0, 0, 90});
  SceneNode* child = addNamed(*parent, "child");
  child->setLocalEulerAngles({0, 0, 30});
  expectSameRotation(child->rotation(), quatFromEuler({0, 0, 120}));
  child->setRotation(quatFromEuler({0, 0, 45}));
  expectSameRotation(child->rotation(), quatFromEuler({0, 0, 45}));
  // The local angle is what remains after the parent's turn: 45 - 90 = -45, reported as 315.
  EXPECT_NEAR(child->localEulerAngles().z, 315, 1e-3);
  parent->setLocalEulerAngles({90, 0, 0});
  child->setRotation(Quat{});
  expectSameRotation(child->rotation(), Quat{});
  expectSameRotation(child->localRotation(), inverse(parent->localRotation()));
}

TEST(SceneNode, SetPositionPlacesTheNodeInWorldSpaceUnderAMovedTurnedScaledParent) {
  SceneNode root;
  root.setLocalPosition({1, 2, 3});
  SceneNode* parent = addNamed(root, "parent");
  parent->setLocalPosition({4, 0, 0});
  parent->setLocalEulerAngles({0, 30, 90});
  parent->setLocalScale({2, 0.5f, 4});
  SceneNode* child = addNamed(*parent, "child");
  child->setLocalScale({3, 3, 3});
  child->setPosition({-7, 5, 11});
  expectNear(child->position(), {-7, 5, 11});
  expectNear(parent->worldToLocal(parent->localToWorld({1, 2, 3})), {1, 2, 3});
  // Scales multiply axis by axis and the parent's turn plays no part: 2 * 3, 0.5 * 3 and 4 * 3.
  expectNear(child->worldScale(), {6, 1.5f, 12});
  parent->setLocalScale({0, 1, 1});  // a flattened axis maps to 0 instead of dividing by zero
  // Multiplying by (1, 0, 0) blanks out y and z, so only the flattened axis is compared.
  expectNear(parent->worldToLocal({8, 8, 8}) * Vec3{1, 0, 0}, {0, 0, 0});
}

TEST(Math, EulerAnglesRoundTripThroughQuaternions) {
  // Every x here lies strictly between -90 and 90. Outside that range a different set of three
  // angles can describe the same rotation, and comparing them one by one would fail.
  const Vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-30, 200, 45}, {80, -40, 170}, {45, 90, 350}, {0, 0, -90}};
  for (Vec3 e : angles) {
    SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
    Quat q = quatFromEuler(e);
    EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
    Vec3 back = eulerFromQuat(q);
    EXPECT_NEAR(back.x, wrap(e.x), 1e-3);
    EXPECT_NEAR(back.y, wrap(e.y), 1e-3);
    EXPECT_NEAR(back.z, wrap(e.z), 1e-3);
    expectSameRotation(quatFromEuler(back), q);
  }
  // Straight up or down the angles are not unique; the rotation still is.
  for (Vec3 e : {Vec3{90, 30, 60}, Vec3{-90, 10, 20}}) expectSameRotation(quatFromEuler(eulerFromQuat(quatFromEuler(e))), quatFromEuler(e));
}

TEST(Math, EulerOrderTurnsAboutZThenXThenY) {
  // (1, 0, 0) turned 90 about z is +y; that turned 90 about x is +z; about y, +z goes to +x.
  expectNear(rotate(quatFromEuler({90, 0, 90}), {1, 0, 0}), {0, 0, 1});
  expectNear(rotate(quatFromEuler({90, 90, 90}), {1, 0, 0}), {1, 0, 0});
  expectNear(rotate(quatFromEuler({0, 90, 0}), {0, 0, 1}), {1, 0, 0});
}

TEST(Math, ATiltAboutZIsAQuaternionOnZ) {
  for (float r : {5.0f, 30.0f, 90.0f, 179.0f, -45.0f}) {
    Quat q = quatFromEuler({0, 0, r});
    // A quaternion carries half the angle: a turn of 90 has sin 45 = cos 45, about 0.7071, in both
    // z and w.
    float half = r * kDegToRad / 2;
    EXPECT_NEAR(q.x, 0, 1e-6) << r;
    EXPECT_NEAR(q.y, 0, 1e-6) << r;
    EXPECT_NEAR(q.z, std::sin(half), 1e-6) << r;
    EXPECT_NEAR(q.w, std::cos(half), 1e-6) << r;
  }
}

TEST(SceneNode, SetParentKeepsLocalValuesAndRefusesCycles) {
  SceneNode root;
  SceneNode* a = addNamed(root, "a");
  SceneNode* b = addNamed(root, "b");
  SceneNode* a1 = addNamed(*a, "a1");
  a1->setLocalPosition({1, 2, 3});
  EXPECT_TRUE(a1->setParent(b));
  EXPECT_EQ(a1->parent(), b);
  // The local values are kept, so the node's world position shifts whenever the old and new
  // parents are placed differently.
  EXPECT_EQ(a1->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(a->childCount(), 0u);
  EXPECT_FALSE(b->setParent(a1));  // under its own child
  // A refused move leaves the tree as it was. Accepting it would make b and a1 each other's
  // ancestor and cut both off from the root.
  EXPECT_EQ(b->parent(), &root);
}

TEST(SceneNode, AnInactiveParentHidesItsSubtree) {
  SceneNode root;
  SceneNode* a = addNamed(root, "a");
  SceneNode* a1 = addNamed(*a, "a1");
  a->setActive(false);
  // activeSelf() reports the node's own flag, which a parent does not change. Switching the parent
  // back on therefore brings the subtree back without touching the children.
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_FALSE(a1->activeInHierarchy());
  a->setActive(true);
  EXPECT_TRUE(a1->activeInHierarchy());
}
