// Shrink to fit over a measure whose letters are half the pixel size wide and whose wrapping
// breaks lines between words and, as the font library does, inside a word wider than the line.

#include "platform/draw/LabelFit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::optional<std::pair<int, int>> halfWidthLetters(std::string_view text, int pixels, int wrap) {
  auto width = [&](size_t letters) { return static_cast<int>(letters) * pixels / 2; };
  if (wrap <= 0) return std::pair<int, int>{width(text.size()), pixels};
  int lines = 1, widest = 0, line = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find(' ', start), text.size());
    int word = width(end - start);
    int withSpace = line == 0 ? word : line + width(1) + word;
    if (line > 0 && withSpace > wrap) {
      ++lines;
      withSpace = word;
    }
    while (withSpace > wrap) {  // a word wider than the line is split
      ++lines;
      withSpace -= wrap;
      widest = wrap;
    }
    line = withSpace;
    widest = std::max(widest, line);
    start = end + 1;
  }
  return std::pair<int, int>{widest, lines * pixels};
}

}  // namespace

TEST(LabelFit, ShrinksToTheLargestSizeAtWhichNoWordBreaksDownToTheFloor) {
  struct Case {
    const char* what;
    const char* text;
    LabelBox box;
    int pixels;
    bool fits;
  } cases[] = {
      {"fits as it is", "cat", {420, 400, true}, 100, true},
      // 8 letters at 100 are 400 wide: 8 x 62 / 2 = 248 is the largest that fits 250.
      {"a word a little too wide", "november", {250, 400, true}, 62, true},
      {"wraps between words at its own size", "ice cream", {250, 400, true}, 100, true},
      // At 66: "one two" / "three" / "four five", 198 high; at 67 "four five" is 301 wide.
      {"too many lines", "one two three four five", {300, 250, true}, 66, true},
      {"one line may not wrap", "ice cream", {300, 200, false}, 66, true},
      {"too wide even at the floor", "Supercalifragilisticexpialidocious", {420, 400, true}, 60, false},
      {"an empty text", "", {420, 400, true}, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelFit fit = fitLabel(c.text, 100, labelFloorSize(100), c.box, halfWidthLetters);
    EXPECT_EQ(fit.pixelSize, c.pixels);
    EXPECT_EQ(fit.fits, c.fits);
    if (!fit.fits || !*c.text) continue;
    // Whole at the size chosen, and not at one more.
    auto at = [&](int pixels) { return fitLabel(c.text, pixels, pixels, c.box, halfWidthLetters).fits; };
    EXPECT_TRUE(at(fit.pixelSize));
    if (fit.pixelSize < 100) {
      EXPECT_FALSE(at(fit.pixelSize + 1));
    }
  }
}

TEST(LabelFit, TheFloorIsAShareOfTheSizeAndNeverBelowOnePixel) {
  EXPECT_EQ(labelFloorSize(100), 60);
  EXPECT_EQ(labelFloorSize(104), 63);
  EXPECT_EQ(labelFloorSize(1), 1);
  EXPECT_EQ(labelFloorSize(0), 1);
}
