#pragma once
// The one debug log of the app: plain lines, no levels. The app prints them; tests read them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  /// Appends one line, keeps it for readers and hands it to the sink (stdout, a file...). A line
  /// longer than kMaxLineBytes (a hostile word quoted in it) is cut there and marked
  /// "... (N more bytes)".
  void write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  /// True when some line equals `line` exactly.
  bool contains(std::string_view line) const;
  /// Where each new line goes besides the kept list; none by default.
  void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  /// Lines beyond this many are passed to the sink but not kept, so a long run cannot grow without bound.
  void setKeepLimit(size_t limit) { keepLimit_ = limit; }

  static constexpr size_t kMaxLineBytes = 2000;

 private:
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> sink_;
  size_t keepLimit_ = 100000;
};

/// Writes to the newest log installed and not yet removed (stderr when none is): the running
/// engine installs its own for its lifetime. A stack rather than one pointer, so that a log made
/// before the last one is gone never leaves a dangling one.
void debugLog(std::string_view line);
void installDebugLog(Log& log);
void removeDebugLog(Log& log);
