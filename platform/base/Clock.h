#pragma once
// Where the engine takes its time from: the wall clock in the app, a fixed step in tests,
// the tour and benchmarks, so that a run is repeatable to the frame.

#include <chrono>

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the previous call (the first call returns the first frame's step).
  virtual double tick() = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double tick() override { return step_; }
  void setStep(double step) { step_ = step; }

 private:
  double step_;
};

class WallClock final : public Clock {
 public:
  double tick() override;

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};
