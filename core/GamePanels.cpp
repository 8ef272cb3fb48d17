/*
 * Switches panels by setting active flags and turns the how-to pages through showPage. Each method
 * gives its own name to a Lookup, so a line about an unset panel tells which call met it.
 */
#include "core/GamePanels.h"

#include "platform/scene/Lookup.h"
#include "platform/scene/SceneNode.h"

namespace {
void show(const Lookup& need, SceneNode* node, bool active, const char* field) {
  if (need.field(node, field)) node->setActive(active);
}
}  // namespace

void GamePanels::start() {
  Lookup need(kind(), "start");
  show(need, Howto, false, "Howto");
  show(need, gameView, false, "gameView");
  show(need, gameGateView, true, "gameGateView");
  initHowto();
}

void GamePanels::startGameView() {
  Lookup need(kind(), "startGameView");
  show(need, gameGateView, false, "gameGateView");
  // startView takes a reference, so a missing game view ends the call here, with the gate already
  // hidden.
  if (!need.field(gameView, "gameView")) return;
  gameView->setActive(true);  // the view's one-time set-up runs inside this call
  startView(need, *gameView);
}

void GamePanels::startHowtoView() {
  // Resets the page before the panel shows, so a second page left open earlier is not seen again.
  initHowto();
  show(Lookup(kind(), "startHowtoView"), Howto, true, "Howto");
}

void GamePanels::closeHowto() { show(Lookup(kind(), "closeHowto"), Howto, false, "Howto"); }

void GamePanels::showPage(bool second, const char* method) {
  Lookup need(kind(), method);
  if (!need.field(Howto, "Howto")) return;
  const char* parts[] = {"Next", "Prev", "Image/help0", "Image/help1"};
  const bool shown[] = {!second, second, !second, second};
  // Flags pair with names by index: `second` false shows Next and help0. A part not found is
  // skipped.
  for (int i = 0; i < 4; ++i)
    if (SceneNode* part = need.node(Howto, parts[i])) part->setActive(shown[i]);
}

void GamePanels::initHowto() { showPage(false, "initHowto"); }
void GamePanels::clickNext() { showPage(true, "clickNext"); }
void GamePanels::clickPrev() { showPage(false, "clickPrev"); }
