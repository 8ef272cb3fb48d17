#pragma once
// BlockStack: the screen switcher of the block stack scene Game2 (gate, how-to pages, game view;
// GamePanels). Starting play calls init() of the BlockStackGameView on the game view.

#include "core/GamePanels.h"

class BlockStack : public GamePanels {
 public:
  /// Changes nothing, in any state.
  void startGateView() {}

  static void describe(ComponentTypeBuilder<BlockStack>& t) {
    describePanels(t);
    t.method("startGateView", &BlockStack::startGateView);
  }

 protected:
  void startView(const Lookup& need, SceneNode& view) override;
};
