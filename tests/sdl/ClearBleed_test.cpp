#include "platform/sdl/ClearBleed.h"

#include <gtest/gtest.h>

#include <vector>

// A 4x3 picture: an opaque red pixel and a half-clear blue one side by side in the top row, the
// rest clear (transparent black). Clear pixels touching them take their colour, weighed by their
// alpha, and stay clear; a clear pixel out of their reach keeps its colour; visible ones are kept.
TEST(ClearBleed, ClearPixelsNextToVisibleOnesTakeTheirColourAndStayClear) {
  std::vector<uint32_t> px(4 * 3, 0);
  px[0] = 0xffff0000;  // (0, 0) opaque red
  px[1] = 0x800000ff;  // (1, 0) half-clear blue
  px[2 * 4 + 3] = 0x00123456;
  const std::vector<uint32_t> before = px;
  bleedIntoClear(px.data(), 4, 3);
  EXPECT_EQ(px[0], before[0]);
  EXPECT_EQ(px[1], before[1]);
  // (0, 1) touches both: red at 255 and blue at 128 of weight.
  EXPECT_EQ(px[4], (255u * 255 / 383) << 16 | (255u * 128 / 383));
  EXPECT_EQ(px[2], 0x000000ffu) << "(2, 0) touches only the blue one";
  EXPECT_EQ(px[3], 0u) << "(3, 0) touches neither";
  EXPECT_EQ(px[2 * 4 + 3], before[2 * 4 + 3]) << "nothing visible near it";
  for (uint32_t p : {px[2], px[4], px[5], px[6]}) EXPECT_EQ(p >> 24, 0u) << "bled pixels stay clear";
}
