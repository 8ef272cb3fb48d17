#pragma once
// BoxCollider: a box-shaped body of the scene's PhysicsWorld3D. The box is `size` in the node's
// own units, centred at `center` in the node's own space, and scales with the node's world scale
// (a cube of size (1, 1, 1) on a node scaled (5.43, 1, 1) is 5.43 wide). It joins the world when
// its node wakes and leaves it when the node is destroyed; while the node is inactive in the tree
// the body is out of the world. A Rigidbody on the same node makes it move; without one it is
// static.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class PhysicsWorld3D;
struct PhysicsBody3D;

class BoxCollider : public Component {
 public:
  Vec3 size{1, 1, 1};
  Vec3 center{};

  void awake() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size).field("center", &BoxCollider::center);
  }

 private:
  friend class PhysicsWorld3D;
  PhysicsWorld3D* world_ = nullptr;
  PhysicsBody3D* body_ = nullptr;  // owned by the world
};
