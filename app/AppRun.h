#pragma once
// Runs bookpal one way or another: in a window, headless for some seconds, a script, or the tour.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"

class Clock;
class Engine;

/// Where the debug log goes besides the engine's own list: stdout and any files opened here.
class LogOutput {
 public:
  LogOutput() = default;
  ~LogOutput();
  LogOutput(const LogOutput&) = delete;
  LogOutput& operator=(const LogOutput&) = delete;
  /// Also writes to `file` (truncated); false when it cannot be opened.
  bool addFile(const std::filesystem::path& file);
  void write(const std::string& line);

 private:
  std::vector<std::FILE*> files_;
};

class ContentFiles;

/// The app's font, then its fallbacks, for drawing texts. The content folder's font is looked up
/// through its confined lookup and given as its real path; refused, it is left out (a log line).
std::vector<std::filesystem::path> appFontFiles(const ContentFiles& content);
/// The same with a lookup of its own over `content`, writing to the running engine's log.
std::vector<std::filesystem::path> appFontFiles(const std::filesystem::path& content);

/// A fresh start of the app: the book state reset, a new engine with every component kind and its
/// sound output (`soundDevice`: the real device, else the engine clock), its log going to `out`
/// (may be null), and the first scene of the list loaded.
std::unique_ptr<Engine> startApp(const RunOptions& options, std::unique_ptr<Clock> clock, LogOutput* out,
                                 bool soundDevice = false);

/// Runs the app as the options say; the process's exit code.
int runApp(const RunOptions& options);
