/*
 * Parses numbers strictly, giving nullopt unless the whole text fits the format, and formats
 * floats and durations as text. numberAfterPrefix() chains nameAfterPrefix() and parseDecimalInt()
 * to read the number at the end of a name.
 */
#include "core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <limits>

static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<int> parseDecimalInt(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested at each digit so that value cannot overflow on long input. The limit is one above the
    // largest int, because 2147483648 is valid after a minus sign; without one, the range test
    // below refuses it.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> parseDecimalNumber(std::string_view text) {
  // strtod skips leading white space by itself, so that is refused here; trailing space fails the
  // end test below.
  if (text.empty() || isSpace(text.front())) return std::nullopt;
  std::string owned(text);  // strtod needs a terminated string
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(owned.c_str(), &end);
  // The end test refuses leftovers such as "1.5x", errno reports a value out of range, and
  // isfinite refuses "inf" and "nan", which strtod accepts.
  if (errno != 0 || end != owned.c_str() + owned.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view nameAfterPrefix(std::string_view name, size_t prefix) {
  // The length is tested first because substr() throws when the start lies past the end. The
  // prefix is only counted, not compared: "item12" with 4 gives "12".
  return name.size() > prefix ? name.substr(prefix) : std::string_view();
}

std::optional<int> numberAfterPrefix(std::string_view name, size_t prefix) {
  return parseDecimalInt(nameAfterPrefix(name, prefix));
}

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Writes the shortest digits that read back as the same float, so 0.1f gives "0.1". No
  // terminator is written, hence the end pointer below.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string formatMinutesSeconds(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  // Round half away from zero to whole milliseconds, then split.
  long long ms = std::llround(seconds * 1000.0);
  if (ms < 0) ms = -ms;
  long long totalSeconds = ms / 1000;
  // Minutes wrap at the hour and hours are not shown: 3725 s gives "02:05". Leftover milliseconds
  // are cut, so 59.9 s gives "00:59", but 59.9996 s has already rounded up to "01:00".
  int minutes = static_cast<int>((totalSeconds / 60) % 60);
  int secs = static_cast<int>(totalSeconds % 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}
