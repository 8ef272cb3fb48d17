#include "rhythm/RhythmTouch.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneNode.h"
#include "rhythm/RhythmTouchGameView.h"

namespace {

void fault(const char* method, const std::string& what) { debugLog(std::string("RhythmTouch.") + method + ": " + what); }

void show(SceneNode* node, bool active, const char* field, const char* method) {
  if (node) node->setActive(active);
  else fault(method, std::string(field) + " is not set");
}

}  // namespace

void RhythmTouch::start() {
  show(Howto, false, "Howto", "start");
  show(gameView, false, "gameView", "start");
  show(gameGateView, true, "gameGateView", "start");
  initHowto();
}

void RhythmTouch::startGameView() {
  show(gameGateView, false, "gameGateView", "startGameView");
  if (!gameView) return fault("startGameView", "gameView is not set");
  gameView->setActive(true);  // the view's one-time set-up runs inside this call
  auto* view = gameView->get<RhythmTouchGameView>();
  if (!view) return fault("startGameView", "\"" + gameView->path() + "\" has no RhythmTouchGameView");
  view->init();
}

void RhythmTouch::startHowtoView() {
  initHowto();
  show(Howto, true, "Howto", "startHowtoView");
}

void RhythmTouch::closeHowto() { show(Howto, false, "Howto", "closeHowto"); }

void RhythmTouch::showPage(bool second, const char* method) {
  if (!Howto) return fault(method, "Howto is not set");
  const char* parts[] = {"Next", "Prev", "Image/help0", "Image/help1"};
  const bool shown[] = {!second, second, !second, second};
  for (int i = 0; i < 4; ++i) {
    SceneNode* part = Howto->find(parts[i]);
    if (part) part->setActive(shown[i]);
    else fault(method, "\"" + Howto->path() + "\" has no \"" + parts[i] + "\"");
  }
}

void RhythmTouch::initHowto() { showPage(false, "initHowto"); }
void RhythmTouch::clickNext() { showPage(true, "clickNext"); }
void RhythmTouch::clickPrev() { showPage(false, "clickPrev"); }

void RhythmTouch::describe(ComponentTypeBuilder<RhythmTouch>& t) {
  t.field("gameGateView", &RhythmTouch::gameGateView)
      .field("gameView", &RhythmTouch::gameView)
      .field("Howto", &RhythmTouch::Howto)
      .method("startGameView", &RhythmTouch::startGameView)
      .method("startHowtoView", &RhythmTouch::startHowtoView)
      .method("closeHowto", &RhythmTouch::closeHowto)
      .method("clickNext", &RhythmTouch::clickNext)
      .method("clickPrev", &RhythmTouch::clickPrev);
}
