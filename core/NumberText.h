#pragma once
// Reading and writing numbers the way the content and the scenes write them.

#include <optional>
#include <string>
#include <string_view>

/// A decimal 32-bit integer with an optional sign and surrounding white space ("12", " -3 ");
/// nothing for anything else, an empty text, or a value out of range.
std::optional<int> parseDecimalInt(std::string_view text);
/// A finite decimal number written whole ("2.5", "-3", "1e2"); nothing for anything else.
std::optional<double> parseDecimalNumber(std::string_view text);
/// What follows a name's first `prefix` characters ("unit7" with 4 gives "7"); empty when the name
/// is no longer than that.
std::string_view nameAfterPrefix(std::string_view name, size_t prefix);
/// The number after a name's first `prefix` characters ("unit7" with 4 gives 7).
std::optional<int> numberAfterPrefix(std::string_view name, size_t prefix);
/// A float in its shortest decimal form that reads back to the same value ("65.4", "200", "0.5").
std::string formatFloat(float value);
/// Minutes within the hour and seconds within the minute, two digits each ("01:05"), of a time in
/// seconds first rounded to the nearest millisecond.
std::string formatMinutesSeconds(double seconds);
