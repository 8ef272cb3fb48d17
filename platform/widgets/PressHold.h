#pragma once
// Follows one pointer pressed on a node and how long it has stayed there: a press that began over
// the node (its topmost hit is the node or a node inside it) starts a hold; each later frame it is
// still held over the node adds that frame's time; a release, a cancel or sliding off ends it.
// It only watches: the press and release still reach the node's Button as before.

#include "platform/base/Math.h"

class Engine;
class SceneNode;

class PressHold {
 public:
  /// Reads this frame's touches. Call once a frame, from the owner's update().
  void update(Engine& engine, SceneNode& node);
  void reset();
  bool holding() const { return pointer_ >= 0; }
  /// Seconds held so far (0 in the frame the press began).
  float seconds() const { return float(seconds_); }
  /// Held for at least `seconds`, give or take a hair of rounding in the summed frame times.
  bool heldFor(double seconds) const { return holding() && seconds_ + 1e-4 >= seconds; }

  /// Pointers held down over `node` this frame (released ones not counted).
  static int pointersOver(Engine& engine, SceneNode& node);
  /// How far the held pointer has moved since its press, in canvas units.
  Vec2 travel() const { return at_ - pressAt_; }

 private:
  int pointer_ = -1;
  double seconds_ = 0;
  Vec2 pressAt_, at_;
};
