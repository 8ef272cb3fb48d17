#include "platform/base/Random.h"

void Random::setSeed(uint64_t seed) { state_ = seed; }

uint32_t Random::next() {
  // splitmix64: small, fast, well distributed, and its state is just the counter.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps the draw exactly uniform for spans that do not divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = next(); while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::range(float lo, float hi) {
  // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
  uint32_t r = range(0, (1 << 24) + 1);
  float t = static_cast<float>(r) / static_cast<float>(1 << 24);
  return lo + (hi - lo) * t;
}
