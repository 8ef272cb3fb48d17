#pragma once
// Collider2D: a box or circle of the scene's PhysicsWorld2D that follows its node. Sizes and the
// offset are in the node's own units (canvas units for a user-interface node) and scale with the
// node's world scale; the shape turns with the node about z. It joins the world when its node
// wakes and leaves it when the node is destroyed; while the node is inactive it is out of the
// world. A trigger reports the start of each overlap to both nodes (onContact with the other
// node); two colliders that are both solid ignore each other.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class PhysicsWorld2D;
struct PhysicsBody2D;

class Collider2D : public Component {
 public:
  /// "box" or "circle"; anything else is a box (one log line when the collider wakes).
  std::string shape = "box";
  /// The box's width and height.
  Vec2 size{100, 100};
  /// The circle's radius; scaled by the larger of the node's x and y scale.
  float radius = 50;
  /// The shape's centre in the node's own space.
  Vec2 offset{};
  bool isTrigger = false;

  void awake() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<Collider2D>& t) {
    t.field("shape", &Collider2D::shape)
        .field("size", &Collider2D::size)
        .field("radius", &Collider2D::radius)
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger);
  }

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* world_ = nullptr;
  PhysicsBody2D* body_ = nullptr;  // owned by the world
};
