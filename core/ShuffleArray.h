#pragma once
// Puts a word list into a random order in place (forward Fisher-Yates), with a fresh generator
// seeded from the millisecond tick on every shuffle. It keeps a reference to the caller's list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ShuffleArray {
 public:
  /// `tick` gives the millisecond tick count the generator is seeded from (the system's by default).
  explicit ShuffleArray(std::function<int32_t()> tick = systemTickMillis) : tick_(std::move(tick)) {}

  ShuffleArray& SetArrStr(std::vector<std::string>& arrStr);
  /// Shuffles the stored list in place and returns it.
  std::vector<std::string>& SetShuffle();
  std::vector<std::string>& GetArrStr();

  static int32_t systemTickMillis();

 private:
  std::vector<std::string>& ArrayShuffle(std::vector<std::string>& arrStr);
  std::vector<std::string>* arrStr_ = nullptr;
  std::vector<std::string> none_;
  std::function<int32_t()> tick_;
};
