/*
 * Ties each 3D physics component class to the name string the registry knows it by.
 */
#include "platform/physics3d/Physics3dComponents.h"

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

void registerPhysics3dComponents(ComponentRegistry& r) {
  r.add<BoxCollider>("BoxCollider");
  r.add<Rigidbody>("Rigidbody");
}
