/*
 * Steady-clock time between calls; the first call has no predecessor, so it returns 1/60.
 */
#include "platform/base/Clock.h"

double WallClock::tick() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0 / 60.0;
  }
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}
