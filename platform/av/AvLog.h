#pragma once
// Where the av library writes its plain debug lines. The engine plugs in its own log;
// with none given, lines go to stderr so a fault is never lost.

#include <functional>
#include <string>

using AvLog = std::function<void(const std::string&)>;

/// Writes one line to `log`, or to stderr when `log` is empty.
void avLogLine(const AvLog& log, const std::string& line);
