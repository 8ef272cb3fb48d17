/*
 * Shuffles a borrowed list in place: SetArrStr keeps only its address, so the list must outlive
 * later calls, and before that call none_ is returned.
 */
#include "core/ShuffleArray.h"

#include <chrono>
#include <utility>

#include "platform/base/Random.h"

int32_t ShuffleArray::systemTickMillis() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<int32_t>(ms.count());
}

ShuffleArray& ShuffleArray::SetArrStr(std::vector<std::string>& arrStr) {
  arrStr_ = &arrStr;
  return *this;
}

std::vector<std::string>& ShuffleArray::SetShuffle() { return arrStr_ ? ArrayShuffle(*arrStr_) : none_; }

std::vector<std::string>& ShuffleArray::GetArrStr() { return arrStr_ ? *arrStr_ : none_; }

std::vector<std::string>& ShuffleArray::ArrayShuffle(std::vector<std::string>& a) {
  Random rng(static_cast<uint32_t>(tick_()));
  int n = static_cast<int>(a.size());
  for (int i = 0; i < n; ++i) {
    // The upper bound must be exclusive: with n = 4 and i = 3, range(0, 1) has to give 0.
    int j = i + rng.range(0, n - i);
    std::swap(a[i], a[j]);
  }
  return a;
}
