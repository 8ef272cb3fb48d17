/*
 * Plays each readable script of a folder in a new engine and collects the PNG files its shots
 * produce. The script runner calls back at each shot step, and the callback draws the engine's
 * current scene on the one screen all scripts share. That screen outlives each engine, so its
 * textures and last picture are dropped between scripts.
 */
#include "app/Tour.h"

#include <algorithm>

#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/io/FileText.h"
#include "platform/sdl/ShotScreen.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"
#include "app/Script.h"

namespace fs = std::filesystem;

std::vector<fs::path> tourScripts(const fs::path& tourDir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(tourDir, ec))
    if (entry.path().extension() == ".txt" && entry.is_regular_file(ec)) files.push_back(entry.path());
  // Directory order is unspecified, and this sort is textual: 10-b.txt comes before 9-a.txt.
  std::sort(files.begin(), files.end());
  return files;
}

TourResult runTour(const fs::path& tourDir, const fs::path& outDir, const std::function<std::unique_ptr<Engine>()>& freshApp,
                   ShotScreen& screen, const std::function<void(const std::string&)>& note) {
  TourResult result;
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // Between two shots of a script, only what changed is drawn again.
  if (screen.ok()) screen.ui().setPartialRedraw(true);
  for (const fs::path& file : tourScripts(tourDir)) {
    std::string stem = file.stem().string();
    auto text = readWholeFile(file);
    if (!text) {
      if (note) note("tour: " + stem + " cannot be read");
      // A skipped script is not counted in the result.
      continue;
    }
    if (note) note("tour: " + stem);
    std::unique_ptr<Engine> app = freshApp();
    Engine& engine = *app;
    ScriptRunner runner(engine, [&](const std::string& name) {
      fs::path png = outDir / (stem + "-" + name + ".png");
      drawSceneFrame(screen, engine.sceneRoot(), engine.config().screenSize);
      if (screen.savePng(png)) result.shots.push_back(png);
    });
    runner.run(parseScript(*text));
    app.reset();  // the next script starts from nothing
    if (screen.ok()) {
      screen.ui().textures().clear();  // and its pictures are not the next one's,
      screen.ui().redrawAll();         // nor is anything of its last shot
    }
    ++result.scripts;
  }
  return result;
}
