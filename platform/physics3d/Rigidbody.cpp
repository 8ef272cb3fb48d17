/*
 * Links itself to its node's collider and queues velocities for the next step.
 */
#include "platform/physics3d/Rigidbody.h"

#include "platform/scene/Engine.h"
#include "platform/physics3d/PhysicsWorld3D.h"

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  // Without this flag, syncToNode would overwrite velocity_ unapplied.
  velocitySet_ = true;
}

void Rigidbody::awake() { engine().sceneObject<PhysicsWorld3D>().attach(*this); }

void Rigidbody::onDestroy() {
  if (!node().engine()) return;
  if (auto* world = node().engine()->findSceneObject<PhysicsWorld3D>()) world->detach(*this);
}
