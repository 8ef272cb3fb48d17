/*
 * Runs the number parsers and formatters over tables of inputs. A parser gives nullopt, not a
 * partial or wrapped value, when the text is not wholly a number in range.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, ParsesDecimalIntegersWithSignAndSpaces) {
  struct Case {
    const char* text;
    std::optional<int> want;
  } cases[] = {
      {"10", 10},      {" 10 ", 10},     {"\n 7\t", 7},   {"+3", 3},         {"-4", -4},
      {"0", 0},        {"2147483647", 2147483647},        {"-2147483648", -2147483648},
      {"2147483648", std::nullopt},      {"99999999999999999999", std::nullopt},
      {"", std::nullopt}, {"  ", std::nullopt}, {"ten", std::nullopt}, {"1 0", std::nullopt},
      {"1.5", std::nullopt}, {"-", std::nullopt}, {"0x10", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(parseDecimalInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, ParsesWholeFiniteDecimalNumbers) {
  EXPECT_EQ(parseDecimalNumber("2.5"), 2.5);
  EXPECT_EQ(parseDecimalNumber("-3"), -3.0);
  EXPECT_EQ(parseDecimalNumber("1e2"), 100.0);
  // Unlike parseDecimalInt(), this parser takes no surrounding spaces. 1e999 is too large for a
  // double and is refused like inf.
  for (const char* bad : {"", " 1", "1 ", "1s", "nan", "inf", "1e999", "x"})
    EXPECT_EQ(parseDecimalNumber(bad), std::nullopt) << '"' << bad << '"';
}

TEST(NumberText, ReadsTheNumberAfterAFixedPrefix) {
  EXPECT_EQ(numberAfterPrefix("unit0", 4), 0);
  EXPECT_EQ(numberAfterPrefix("unit11", 4), 11);
  EXPECT_EQ(numberAfterPrefix("menu3", 4), 3);
  EXPECT_EQ(numberAfterPrefix("btn2", 3), 2);
  EXPECT_EQ(numberAfterPrefix("unitX", 4), std::nullopt);
  // The prefix is given as a length, not a text. A name no longer than it holds no number, and
  // nameAfterPrefix() then gives an empty string.
  EXPECT_EQ(numberAfterPrefix("uni", 4), std::nullopt);
  EXPECT_EQ(numberAfterPrefix("unit", 4), std::nullopt);
  EXPECT_EQ(numberAfterPrefix("unit2147483647", 4), 2147483647);
  EXPECT_EQ(numberAfterPrefix("unit2147483648", 4), std::nullopt);
  EXPECT_EQ(nameAfterPrefix("menu3", 4), "3");
  EXPECT_EQ(nameAfterPrefix("menu", 4), "");
  EXPECT_EQ(nameAfterPrefix("me", 4), "");
}

// 59.9996 s rounds to 60000 ms and shows 01:00, while 59.9994 s rounds to 59999 ms and shows
// 00:59. Minutes start again at the hour, so 61 minutes show 01:00.
TEST(NumberText, FormatsMinutesAndSecondsAfterRoundingToMilliseconds) {
  struct Case {
    double seconds;
    const char* want;
  } cases[] = {
      {65.4, "01:05"}, {200, "03:20"}, {59.9996, "01:00"}, {59.9994, "00:59"},
      {0, "00:00"},    {61 * 60, "01:00"}, {3599.9999, "00:00"}, {125, "02:05"},
  };
  for (auto& c : cases) EXPECT_EQ(formatMinutesSeconds(c.seconds), c.want) << c.seconds;
}

TEST(NumberText, FormatsFloatsInTheirShortestForm) {
  EXPECT_EQ(formatFloat(65.4f), "65.4");
  EXPECT_EQ(formatFloat(200.0f), "200");
  EXPECT_EQ(formatFloat(0.5f), "0.5");
}
