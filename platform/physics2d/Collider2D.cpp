/*
 * Enters the collider into its scene's physics world on waking and withdraws it on destruction.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/scene/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"

void Collider2D::awake() {
  if (shape != "box" && shape != "circle")
    engine().log().write("Collider2D on \"" + node().path() + "\": unknown shape \"" + shape + "\", using a box");
  engine().sceneObject<PhysicsWorld2D>().add(*this);
}

void Collider2D::onDestroy() {
  // world_ starts null, hence the check.
  if (world_) world_->remove(*this);
}
