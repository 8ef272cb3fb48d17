/*
 * Enrols the collider on waking; the world clears world_ if it goes first.
 */
#include "platform/physics3d/BoxCollider.h"

#include "platform/scene/Engine.h"
#include "platform/physics3d/PhysicsWorld3D.h"

void BoxCollider::awake() { engine().sceneObject<PhysicsWorld3D>().add(*this); }

void BoxCollider::onDestroy() {
  if (world_) world_->remove(*this);
}
