/*
 * Chains frame slots end to end while frames keep being shown, and restarts the chain after a gap.
 */
#include "app/FrameBeat.h"

void FrameBeat::begin(Clock::time_point now) {
  onBeat_ = shownLast_ && now - slotEnd_ < kFrame;
  slotEnd_ = onBeat_ ? slotEnd_ + kFrame : now + kFrame;
  shownLast_ = false;
}

void FrameBeat::shown(Clock::time_point at, bool newPicture) {
  if (!onBeat_) slotEnd_ = at;
  shownLast_ = true;
  if (newPicture) lastNew_ = at, newShown_ = true;
}
