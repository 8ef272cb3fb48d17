/*
 * Hops through a WAV's chunks by their 8-byte headers, never reading the sound itself, and holds
 * the data chunk's claimed length against the file's size.
 */
#include "platform/av/SoundProbe.h"

#include <cstdint>

namespace {

// Widened before the shift: a top byte of 0x80 or more would overflow a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

}  // namespace

std::string soundCutShort(FileSource& source) {
  unsigned char head[12];
  if (!source.seek(0) || source.read(head, 12) != 12) return {};
  if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF" || std::string(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
    return {};
  // Chunks follow one another, each an id, a length and its bytes (padded to even).
  int64_t at = 12;
  const int64_t size = source.size();
  for (int chunks = 0; chunks < 1000 && at + 8 <= size; ++chunks) {
    unsigned char chunk[8];
    if (!source.seek(at) || source.read(chunk, 8) != 8) return {};
    const uint32_t length = le32(chunk + 4);
    const int64_t start = at + 8;
    if (std::string(reinterpret_cast<char*>(chunk), 4) == "data") {
      // The sum is 64-bit, so a length near 4 GB cannot wrap.
      if (length == 0 || length == 0xFFFFFFFFu || start + length <= size) return {};
      return "the file is cut short: its sound data is " + std::to_string(size - start) + " bytes of the " +
             std::to_string(length) + " its header gives";
    }
    // A 5-byte chunk at 12 puts the next at 26.
    at = start + length + (length & 1);
  }
  return {};
}
