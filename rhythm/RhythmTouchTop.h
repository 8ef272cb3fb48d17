#pragma once
// RhythmTouchTop: the score and the life of a rhythm game, shown in the top bar of the game view:
// the score as a number on `score`, the life as the local x of `gauge`, which slides sideways
// (902 units between empty and full with the values at creation). The game view changes both after
// every judged tap and every miss and reads currentLife, endLife and currentScore directly.
// Nothing happens at start; the scene may give endLife, currentLife and currentScore other values.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class RhythmTouchTop : public Component {
 public:
  SceneNode* score = nullptr;  // the score label; carries a UiText
  SceneNode* gauge = nullptr;  // its local x position is the life
  int defaultLife = 451;       // the life ceiling (not set by the scene)
  int endLife = -451;          // the life floor: life at this value ends the game
  int currentLife = 451;
  int currentScore = 0;

  static constexpr float kGaugeSeconds = 0.2f;

  /// Changes the life by `n` within [endLife, defaultLife] and slides the gauge there. A running
  /// gauge tween goes on; the newer one ends later, so the gauge rests at the latest life.
  void addLife(int n);
  /// Adds `n` to the score and shows it (addScore(0) rewrites the unchanged score).
  void addScore(int n);

  static void describe(ComponentTypeBuilder<RhythmTouchTop>& t);
};
