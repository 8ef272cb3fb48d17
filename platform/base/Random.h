#pragma once
// The engine's one random generator. Seedable, and the same sequence on every platform:
// the distributions are written here rather than taken from <random>, whose are not portable.

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  /// Uniform integer in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  /// Uniform float in [lo, hi], both ends included.
  float range(float lo, float hi);
  uint32_t next();

 private:
  uint64_t state_ = 0;
};
