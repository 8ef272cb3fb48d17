#pragma once
// RhythmTouch: the screen switcher of the scene Game1. The scene holds three panels: the game gate
// (where the scene opens), the how-to panel with two picture pages, and the game view where play
// happens. Showing and hiding set active flags; nothing is animated. The how-to panel opens over
// the gate, which stays active beneath it; starting the game leaves the how-to panel's flag alone.
// Leaving the scene is the game view's business (its close button, or the reload after a game).
//
// The how-to panel must have "Next", "Prev", "Image/help0" (page 1) and "Image/help1" (page 2).

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class RhythmTouch : public Component {
 public:
  // Filled in the scene.
  SceneNode* gameGateView = nullptr;
  SceneNode* gameView = nullptr;  // carries RhythmTouchGameView
  SceneNode* Howto = nullptr;

  /// At start: how-to and game view hidden, gate shown, how-to on its first page.
  void start() override;

  // [Bound to buttons]
  /// Hides the gate, shows the game view (its one-time set-up runs then) and starts play.
  void startGameView();
  /// Opens the how-to panel, always on its first page.
  void startHowtoView();
  void closeHowto();
  /// Turns to the second page; on the second page already, nothing changes.
  void clickNext();
  /// Turns back to the first page; on the first page already, nothing changes.
  void clickPrev();

  static void describe(ComponentTypeBuilder<RhythmTouch>& t);

 private:
  void initHowto();
  /// Shows page 1 or page 2 with the arrow that leads to the other.
  void showPage(bool second, const char* method);
};
