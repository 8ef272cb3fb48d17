/*
 * Checks that SetShuffle() reorders the caller's own list in place and returns a reference to it,
 * so that list must outlive its use by the shuffler. The function given to the constructor
 * supplies the tick that decides the permutation, which makes these runs repeatable.
 */
#include "core/ShuffleArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using Words = std::vector<std::string>;

TEST(ShuffleArray, EmptyAndSingleListsComeBackUnchanged) {
  Words none, one{"cat"};
  ShuffleArray s;
  EXPECT_EQ(&s.SetArrStr(none).SetShuffle(), &none);
  EXPECT_TRUE(none.empty());
  s.SetArrStr(one).SetShuffle();
  EXPECT_EQ(one, Words{"cat"});
}

TEST(ShuffleArray, ShufflesInPlaceKeepingEveryElement) {
  Words words{"cat", "dog", "dog", "fish", "bird", "frog", "duck", "ice cream"};
  Words sorted = words;
  std::sort(sorted.begin(), sorted.end());
  int tick = 0;
  ShuffleArray s([&] { return ++tick; });
  for (int i = 0; i < 50; ++i) {
    Words& back = s.SetArrStr(words).SetShuffle();
    EXPECT_EQ(&back, &words);
    EXPECT_EQ(&s.GetArrStr(), &words);
    Words now = words;
    std::sort(now.begin(), now.end());
    // Equal sorted copies prove that nothing was lost or added, the repeated dog included.
    EXPECT_EQ(now, sorted);
  }
}

TEST(ShuffleArray, SameMillisecondGivesTheSamePermutation) {
  ShuffleArray s([] { return 123456; });
  Words a{"1", "2", "3", "4", "5", "6", "7", "8"}, b = a;
  s.SetArrStr(a).SetShuffle();
  s.SetArrStr(b).SetShuffle();
  EXPECT_EQ(a, b);
}

TEST(ShuffleArray, EveryOrderOfThreeIsReachedAboutEquallyOften) {
  int tick = 0;
  ShuffleArray s([&] { return tick++; });
  std::map<Words, int> seen;
  const int runs = 6000;
  for (int i = 0; i < runs; ++i) {
    // A new list in each run starts from the same order, so the counts measure single shuffles and
    // not a chain of them.
    Words w{"a", "b", "c"};
    seen[s.SetArrStr(w).SetShuffle()]++;
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 runs over 6 orders make 1000 each; 15 percent allows 850 to 1150.
  for (auto& [order, n] : seen) EXPECT_NEAR(n, runs / 6, runs / 6 * 0.15) << order[0] << order[1] << order[2];
}

TEST(ShuffleArray, TwoElementsComeBackInEitherOrderAboutHalfTheTime) {
  int tick = 0, swapped = 0;
  ShuffleArray s([&] { return tick++; });
  for (int i = 0; i < 2000; ++i) {
    Words w{"a", "b"};
    swapped += s.SetArrStr(w).SetShuffle()[0] == "b";
  }
  EXPECT_NEAR(swapped, 1000, 120);
}

TEST(ShuffleArray, WithoutAListThereIsNothingToShuffle) {
  ShuffleArray s;
  EXPECT_TRUE(s.SetShuffle().empty());
  EXPECT_TRUE(s.GetArrStr().empty());
}
