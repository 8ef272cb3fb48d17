#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

// The first kMaxLineBytes of `line`, cut before a UTF-8 continuation byte so no character is
// split, then a marker saying how much was left off.
static std::string bounded(std::string_view line) {
  if (line.size() <= Log::kMaxLineBytes) return std::string(line);
  size_t cut = Log::kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size() - cut) + " more bytes)";
}

void Log::write(std::string_view line) {
  std::string text = bounded(line);
  if (sink_) sink_(text);
  if (lines_.size() < keepLimit_) lines_.push_back(std::move(text));
}

bool Log::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

static std::vector<Log*>& installedLogs() {
  static std::vector<Log*> logs;
  return logs;
}

void installDebugLog(Log& log) { installedLogs().push_back(&log); }

void removeDebugLog(Log& log) { std::erase(installedLogs(), &log); }

void debugLog(std::string_view line) {
  if (!installedLogs().empty()) {
    installedLogs().back()->write(line);
  } else {
    std::string text = bounded(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}
