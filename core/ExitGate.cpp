/*
 * Checks each frame for two pointers first and a finished hold second; both end in pass, which
 * quits.
 */
#include "core/ExitGate.h"

#include <algorithm>
#include <string>

#include "platform/scene/Engine.h"

bool ExitGate::enabled_ = BOOKPAL_GROWN_UP_GATE != 0;

void ExitGate::awake() {
  if (bar) bar->setActive(enabled_);
  showFill(0);
}

void ExitGate::update() {
  // Done before the early return, so switching the gate off at run time also hides the bar.
  if (bar && bar->activeSelf() != enabled_) bar->setActive(enabled_);
  if (!enabled_) return;
  Engine& e = engine();
  if (PressHold::pointersOver(e, node()) >= 2) return pass("two fingers");
  hold_.update(e, node());
  showFill(progress());
  if (hold_.heldFor(kHoldSeconds)) pass("a hold");
}

float ExitGate::progress() const { return std::clamp(hold_.seconds() / kHoldSeconds, 0.0f, 1.0f); }

void ExitGate::showFill(float share) {
  // shown_ starts at -1, so the first share of 0 still sets the width.
  if (!fill || !bar || share == shown_) return;
  shown_ = share;
  fill->sizeDelta.x = share * CanvasRect::sizeOf(*bar).x;
  engine().markChanged();
}

void ExitGate::pass(const char* how) {
  hold_.reset();
  engine().log().write(std::string("exit prompt: ") + how + " on Yes, quitting");
  engine().quit();
}
