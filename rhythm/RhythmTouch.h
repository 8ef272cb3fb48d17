#pragma once
// RhythmTouch: the screen switcher of the rhythm game scene Game1 (gate, how-to pages, game view;
// GamePanels). Starting play calls init() of the RhythmTouchGameView on the game view.

#include "core/GamePanels.h"

class RhythmTouch : public GamePanels {
 public:
  static void describe(ComponentTypeBuilder<RhythmTouch>& t) { describePanels(t); }

 protected:
  void startView(const Lookup& need, SceneNode& view) override;
};
