#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/SceneNode.h"

void Scheduler::invoke(Component& target, std::string_view method, float delay) {
  calls_.push_back({now_ + std::max(0.0f, delay), nextOrder_++, &target, std::string(method)});
}

void Scheduler::cancel(const Component& target, std::string_view method) {
  std::erase_if(calls_, [&](const Call& c) { return c.target == &target && c.method == method; });
}

void Scheduler::cancelIf(const std::function<bool(const Component&)>& doomed) {
  std::erase_if(calls_, [&](const Call& c) { return doomed(*c.target); });
}

bool Scheduler::pending(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.target == &target && c.method == method; });
}

double Scheduler::nextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Call& c : calls_) due = std::min(due, c.due);
  return due;
}

size_t Scheduler::runDue() {
  // One at a time: a call may schedule or cancel others, so the list is searched afresh each time.
  // Calls made during this step wait for the next frame, so a call that schedules itself with no
  // delay cannot hold the frame forever.
  const unsigned long long madeBefore = nextOrder_;
  size_t ran = 0;
  for (;;) {
    auto next = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it)
      if (it->due <= now_ && it->order < madeBefore && (next == calls_.end() || it->due < next->due ||
                              (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == calls_.end()) return ran;
    Call call = std::move(*next);
    calls_.erase(next);
    // A node destroyed earlier in this frame gets no more calls, as it gets no per-frame calls.
    if (call.target->node().destroyed()) continue;
    ++ran;
    call.target->call(call.method);
  }
}
