/*
 * Checks the generator's repeatability by seed and the bounds of its ranges: integer ranges leave
 * out the high end, float ranges include it. Seeds are fixed, so the sampling checks do not vary
 * from run to run.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.next();
    EXPECT_EQ(x, b.next());
    // One difference in 100 draws is enough, since two seeds may agree on single values. The |=
    // still draws from c after a difference is found.
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
  a.setSeed(7);
  b.setSeed(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Random, AnIntegerRangeIsHalfOpenAndCoversEveryValue) {
  struct Row {
    int lo, hi;
  } rows[] = {{0, 3}, {-2, 2}, {5, 6}, {0, 12}};
  Random r(1);
  for (const Row& row : rows) {
    std::set<int> seen;
    // 2000 draws over at most 12 values make a missed value vanishingly unlikely.
    for (int i = 0; i < 2000; ++i) {
      int v = r.range(row.lo, row.hi);
      ASSERT_GE(v, row.lo);
      ASSERT_LT(v, row.hi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), row.hi - row.lo) << row.lo << ".." << row.hi;
  }
}

TEST(Random, AnEmptyIntegerRangeGivesItsLowEnd) {
  Random r(1);
  EXPECT_EQ(r.range(5, 5), 5);
  // A high end below the low one counts as empty too.
  EXPECT_EQ(r.range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    int v = r.range(INT_MIN, INT_MAX);  // the widest range does not overflow
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, AFloatRangeIsClosedAndBothEndsAreReachable) {
  Random r(3);
  // The tiniest range holds just its two ends; both must come up.
  float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(r.range(lo, hi));
  EXPECT_EQ(seen, (std::set<float>{lo, hi}));
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    float v = r.range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
}
