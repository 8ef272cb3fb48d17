#pragma once
// Scheduled calls: a component's method, by name, run once after a delay on the main thread.
// The engine moves the scheduler's time to the frame time at the start of each frame and runs
// the due calls at its scheduled-call step; calls that fall due together run in the order made.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Component;

class Scheduler {
 public:
  void invoke(Component& target, std::string_view method, float delay);
  /// Cancels every pending call of `method` on `target`.
  void cancel(const Component& target, std::string_view method);
  /// Cancels every pending call on a component for which `doomed` holds (its node is going away).
  void cancelIf(const std::function<bool(const Component&)>& doomed);
  void advanceTo(double now) { now_ = now; }
  /// Runs every call due at the current time that was made before this step began; how many ran.
  size_t runDue();
  /// The time the earliest pending call falls due; infinity when none is pending.
  double nextDue() const;
  void clear() { calls_.clear(); }
  size_t pending() const { return calls_.size(); }
  bool pending(const Component& target, std::string_view method) const;

 private:
  struct Call {
    double due;
    unsigned long long order;
    Component* target;
    std::string method;
  };
  std::vector<Call> calls_;
  double now_ = 0;
  unsigned long long nextOrder_ = 0;
};
