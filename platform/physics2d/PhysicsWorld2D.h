#pragma once
// PhysicsWorld2D: the scene's 2D trigger world (Box2D underneath). One per scene, made on first
// use through engine.sceneObject<PhysicsWorld2D>() and destroyed with the scene, after every
// component's onDestroy; it registers its fixed step with the engine when made and removes it
// when destroyed, so no step runs after its scene.
//
// Every Collider2D of an active node is a body that follows its node: nodes move it, the world
// never moves a node. One fixed step:
//   1 each body takes its node's world placement (x, y and the turn about z) and world scale;
//   2 the Box2D step; overlap begins are gathered by a contact listener while it runs;
//   3 after it, each gathered begin goes to the engine, which calls onContact of both nodes
//     right after the step. An overlap begins once; its end reports nothing; a collider that
//     appears (spawned, activated) already overlapping reports at its first step.
// Only pairs with at least one trigger meet; two solid colliders pass through each other
// unreported, since nothing here pushes a collider.
//
// Units: Box2D is tuned for bodies of 0.1 to 10 of its units, and user-interface nodes measure
// hundreds of canvas units, so node units are divided by unitsPerMeter() (100 by default) on the
// way in: a 200-unit hit zone is a 2-unit box to Box2D.

#include <cstddef>
#include <memory>

#include "platform/scene/Engine.h"

class Collider2D;

class PhysicsWorld2D {
 public:
  static constexpr float kDefaultUnitsPerMeter = 100;

  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// Node units per Box2D unit; bodies take a new value at the next step.
  float unitsPerMeter() const { return unitsPerMeter_; }
  void setUnitsPerMeter(float units);

  /// One fixed step of `dt` seconds (the engine calls it).
  void step(float dt);
  /// Bodies in the world now (colliders of active nodes).
  size_t bodyCount() const;

  // [Used by Collider2D]
  void add(Collider2D& collider);
  void remove(Collider2D& collider);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float unitsPerMeter_ = kDefaultUnitsPerMeter;
};
