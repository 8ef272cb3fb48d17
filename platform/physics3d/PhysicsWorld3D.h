#pragma once
// PhysicsWorld3D: the scene's rigid-body world (Bullet underneath). One per scene, made on first
// use through engine.sceneObject<PhysicsWorld3D>() and destroyed with the scene, after every
// component's onDestroy; it registers its fixed step with the engine when made and removes it
// when destroyed, so no step runs after its scene.
//
// Bodies: every BoxCollider of an active node is a body. With a Rigidbody on the same node it is
// moved by the world as that Rigidbody's flags say; without one it is a static body (the ground,
// the footing of a tower) that only code moves.
//
// One fixed step:
//   1 nodes to bodies: a body whose node was activated, deactivated, rescaled or moved by code
//     (or whose flags changed) is brought in line with its node before the step;
//   2 the Bullet step, in kSubSteps equal sub-steps;
//   3 bodies to nodes: a moving body places its node;
//   4 contact starts: each pair of colliders whose contact manifold holds points now and held
//     none after the previous step is reported to the engine, which calls onContact of both
//     nodes right after the step. A pair that keeps touching is not reported again; a pair that
//     parts and touches again is.
// Settings beyond gravity and the sub-steps are Bullet's own defaults (solver iterations,
// friction 0.5, restitution 0, no damping, collision margin 0.04).

#include <cstddef>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/base/Math.h"

class BoxCollider;
class Rigidbody;

class PhysicsWorld3D {
 public:
  /// Bullet sub-steps per fixed step (1/480 s at 60 Hz). At Bullet's one step per 1/60 s a cube
  /// falling at 50 units/s^2 moves 0.17 units a step, so its first contact comes that deep, and
  /// on a base tilted by rounding it lands on one end first: a cube frozen at that contact is
  /// tilted by up to 0.05 (quaternion z), and in a tower each tilt makes the next worse. At 8
  /// sub-steps the first contact is at most 0.02 deep and 50 stacked cubes stay within 3e-5.
  static constexpr int kSubSteps = 8;

  explicit PhysicsWorld3D(Engine& engine);
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  /// The world's gravity, in world units per second squared; Bullet's default is (0, -10, 0).
  void setGravity(Vec3 gravity);
  Vec3 gravity() const;

  /// One fixed step of `dt` seconds (the engine calls it).
  void step(float dt);
  /// Bodies in the world now (colliders of active nodes).
  size_t bodyCount() const;

  // [Used by BoxCollider and Rigidbody]
  void add(BoxCollider& collider);
  void remove(BoxCollider& collider);
  /// A Rigidbody woke or went on a collider's node: the body changes kind at the next step.
  void attach(Rigidbody& rigidbody);
  void detach(Rigidbody& rigidbody);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
