#pragma once
// The command line of bookpal and which way it runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
  std::filesystem::path content;
  int windowWidth = 1280;
  int windowHeight = 800;
  /// --window was given: a window of that size even on a device.
  bool windowGiven = false;
  bool headless = false;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::filesystem::path script;
  /// --live: the script plays in the real window on the wall clock (benchmarks), no screenshots.
  bool live = false;
  /// --in-window: the tour's shots are drawn in a real window, on the render path it chooses, and
  /// read back from it (instead of drawn in memory).
  bool inWindow = false;
  /// Where a --script run writes its screenshots.
  std::filesystem::path shots = ".";
  std::filesystem::path tour;
  std::filesystem::path log;
  /// The scene to start in instead of the first of the scene list (test scenes such as "Showcase").
  std::string scene;
  std::optional<int> frames;
  bool help = false;
  /// `bookpal check`: the content check for authors, of book `book` (the build's book when not given).
  bool check = false;
  /// `bookpal check --strict`: a warning fails the check as a fault does.
  bool strict = false;
  std::optional<int> book;
  /// --grown-up-gate on|off: the exit prompt's Yes wants a hold or two fingers (the build's default when not given).
  std::optional<bool> grownUpGate;
};

enum class RunMode { Window, Headless, Script, LiveScript, Tour, Check };

/// Reads the flags after the program name into `out` (which holds the defaults); false with the
/// reason in `error` for an unknown flag, a missing or a bad value.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);
/// check, else --tour, else --script (with --live: in the window), else --headless, else a window.
RunMode chooseRunMode(const RunOptions& options);
/// A display to open a window on: $DISPLAY or $WAYLAND_DISPLAY is set (a desktop). Without one
/// the app is on a device and opens full screen.
bool hasDisplay();
const char* usageText();
