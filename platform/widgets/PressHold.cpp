/*
 * Each update() first continues or ends the hold named by pointer_, where -1 means none, and then,
 * if none is left, takes the first touch that began over the node.
 */
#include "platform/widgets/PressHold.h"

#include "platform/scene/Engine.h"
#include "platform/widgets/UiEvents.h"

// The topmost hit at `point` is `node` or lies inside it.
static bool over(Engine& engine, SceneNode& node, Vec2 point) {
  SceneNode* root = engine.sceneRoot();
  for (SceneNode* n = root ? UiEvents::of(engine).hitTest(*root, point) : nullptr; n; n = n->parent())
    if (n == &node) return true;
  return false;
}

static bool down(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled; }

void PressHold::update(Engine& engine, SceneNode& node) {
  if (pointer_ >= 0) {
    const Touch* t = engine.input().touch(pointer_);
    if (t && t->phase == TouchPhase::Began) reset();  // a new press of the same pointer starts over
    else if (t && down(*t) && over(engine, node, t->position)) {
      seconds_ += engine.deltaTime();
      at_ = t->position;
    }
    else reset();
  }
  // A hold just reset falls through to the search below, so the same pointer pressed again, or
  // another finger landing now, can start one this frame.
  if (pointer_ >= 0) return;
  for (const Touch& t : engine.input().touches())
    if (t.phase == TouchPhase::Began && over(engine, node, t.position)) {
      pointer_ = t.id;
      seconds_ = 0;
      pressAt_ = at_ = t.position;
      return;
    }
}

// Leaves pressAt_ and at_ alone, so travel() keeps the ended hold's distance until the next press
// sets both.
void PressHold::reset() {
  pointer_ = -1;
  seconds_ = 0;
}

int PressHold::pointersOver(Engine& engine, SceneNode& node) {
  int n = 0;
  for (const Touch& t : engine.input().touches())
    if (down(t) && over(engine, node, t.position)) ++n;
  return n;
}
