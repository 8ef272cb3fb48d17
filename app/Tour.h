#pragma once
// The tour: every script of a folder (content/tour/*.txt), in name order, each from a fresh start of
// the app, with its screenshots named "<script name>-<shot name>.png" in one folder. Each area of
// the app adds its own file (NN-name.txt), so the order of the names is the order of the visit.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class ShotScreen;

struct TourResult {
  int scripts = 0;
  std::vector<std::filesystem::path> shots;
};

/// The tour scripts of `tourDir` in name order.
std::vector<std::filesystem::path> tourScripts(const std::filesystem::path& tourDir);

/// Runs the tour. `freshApp` starts the app anew (a new engine on its first scene) for each
/// script; `screen` draws the shots (in memory or in a window); `note` hears which script starts (may be empty).
TourResult runTour(const std::filesystem::path& tourDir, const std::filesystem::path& outDir,
                   const std::function<std::unique_ptr<Engine>()>& freshApp, ShotScreen& screen,
                   const std::function<void(const std::string&)>& note = {});
