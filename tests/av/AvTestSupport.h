#pragma once
// Shared by the av tests: fixture paths, a log that keeps its lines, and a reader for the
// frame number the fixture videos draw into each picture.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/av/AvLog.h"

inline std::string fixture(const std::string& name) { return std::string(AV_FIXTURES) + "/" + name; }

struct LogLines {
  std::vector<std::string> lines;
  AvLog sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

/// The fixture videos show frame N as 8 stripes of 20 px: stripe b white when bit b of N is set.
inline int stripeNumber(const uint8_t* rgba, int width, int height) {
  int number = 0;
  int y = height / 2;
  for (int bit = 0; bit < 8; ++bit) {
    int x = bit * 20 + 10;
    if (x >= width) break;
    if (rgba[(static_cast<size_t>(y) * width + x) * 4] > 128) number |= 1 << bit;
  }
  return number;
}

/// Voices on a real device play through OpenAL Soft's "null" output unless a test run chose
/// another; read before OpenAL first starts, so it is set before main().
inline const bool kNullAudioDriver = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}();
