#pragma once
// GamePanels: the screen switcher that both game scenes share. A game scene holds three panels:
// the game gate (the scene opens on it), the how-to panel with two picture pages, and the game
// view where play happens. Showing and hiding set active flags; nothing is animated. The how-to
// panel opens over the gate, which stays active beneath it, and always on its first page; starting
// the game leaves the how-to panel's flag as it is. Leaving the scene is the game view's business.
//
// The how-to panel has "Next", "Prev", "Image/help0" (page 1) and "Image/help1" (page 2).
// A game's switcher derives from this and starts its own game view in startView().

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Lookup;

class GamePanels : public Component {
 public:
  SceneNode* gameGateView = nullptr;
  SceneNode* gameView = nullptr;
  SceneNode* Howto = nullptr;

  /// How-to and game view hidden, gate shown, how-to on its first page.
  void start() override;

  // [Bound to buttons]
  /// Hides the gate, shows the game view (its one-time set-up runs on that activation) and
  /// starts play with startView().
  void startGameView();
  void startHowtoView();
  void closeHowto();
  /// Turns to the second page; on the second page already, nothing changes.
  void clickNext();
  /// Turns back to the first page; on the first page already, nothing changes.
  void clickPrev();

 protected:
  /// Starts play on the game view just shown (its game view component's init()).
  virtual void startView(const Lookup& need, SceneNode& view) = 0;

  /// The fields and button methods of a switcher of kind C.
  template <class C>
  static void describePanels(ComponentTypeBuilder<C>& t) {
    t.field("gameGateView", static_cast<SceneNode* C::*>(&C::gameGateView))
        .field("gameView", static_cast<SceneNode* C::*>(&C::gameView))
        .field("Howto", static_cast<SceneNode* C::*>(&C::Howto))
        .method("startGameView", static_cast<void (C::*)()>(&C::startGameView))
        .method("startHowtoView", static_cast<void (C::*)()>(&C::startHowtoView))
        .method("closeHowto", static_cast<void (C::*)()>(&C::closeHowto))
        .method("clickNext", static_cast<void (C::*)()>(&C::clickNext))
        .method("clickPrev", static_cast<void (C::*)()>(&C::clickPrev));
  }

 private:
  void initHowto();
  /// Shows page 1 or page 2, in the order Next, Prev, help0, help1.
  void showPage(bool second, const char* method);
};
