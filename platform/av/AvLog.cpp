/*
 * Hands a line to the callback as given, or prints it to stderr with a newline added.
 */
#include "platform/av/AvLog.h"

#include <cstdio>

void avLogLine(const AvLog& log, const std::string& line) {
  if (log) {
    log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
