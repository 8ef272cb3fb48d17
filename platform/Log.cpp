/*
 * Passes each line to the sink, if one is set, then stores it until the limit is reached. The
 * earliest lines stay and later ones reach the sink alone.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/Engine.h"

void Log::write(std::string_view line) {
  std::string text(line);
  if (sink_) sink_(text);
  if (lines_.size() < keepLimit_) lines_.push_back(std::move(text));
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void debugLog(std::string_view line) {
  if (Engine* engine = Engine::currentOrNull()) {
    engine->log().write(line);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
}
