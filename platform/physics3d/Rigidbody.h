#pragma once
// Rigidbody: makes the BoxCollider on the same node a moving body of the scene's PhysicsWorld3D.
// Its two flags can change at any time, also inside onContact; the world applies them before its
// next step:
//   useGravity off, isKinematic off: the body stays where its node is put (only code moves it;
//                                    switching gravity off mid-flight stops it where it is);
//   useGravity on:                   it falls under the world's gravity and is pushed by contacts;
//   isKinematic on:                  it stays where it is, is not pushed, reports zero velocity
//                                    (its node may still be moved by code).
// A body switched to kinematic inside its contact handler stays exactly where the step left it.
// A Rigidbody without a BoxCollider on its node has no body and does not move.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class Rigidbody : public Component {
 public:
  bool useGravity = true;
  bool isKinematic = false;
  /// Mass in the world's units; only the ratio between bodies matters in a contact.
  float mass = 1;

  /// Velocity in world units per second after the last step; zero while kinematic.
  Vec3 velocity() const { return isKinematic ? Vec3{} : velocity_; }
  /// Gives the body this velocity at the next step (ignored while kinematic).
  void setVelocity(Vec3 v);

  void awake() override;
  void onDestroy() override;

  static void describe(ComponentTypeBuilder<Rigidbody>& t) {
    t.field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic).field("mass", &Rigidbody::mass);
  }

 private:
  friend class PhysicsWorld3D;
  Vec3 velocity_{};
  bool velocitySet_ = false;
};
