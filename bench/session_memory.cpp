// The memory of a long session: bench/session_loop.txt (every screen once, each part from a fresh
// start of the app, as the tour's scripts) played again and again on the fixed clock, every frame
// drawn offscreen at 1280x800 by one renderer as the window would draw it (partial redraw), the
// process's peak resident memory printed after 1, 5, 10, 20, 40 and 80 rounds, with what the
// caches hold. Compare the peak with the tour's (/usr/bin/time -v bookpal --tour DIR).
//   session_memory [ROUNDS] [SCRIPT]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AppRun.h"
#include "app/HeapPolicy.h"
#include "app/Script.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/CompositeCache.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"

// A figure of /proc/self/status in KB ("VmRSS:" now, "VmHWM:" the peak so far).
static long statusKb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return 0;
}

int main(int argc, char** argv) {
  setHeapPolicy();  // as the app's own start does
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 80;
  const std::string scriptFile = argc > 2 ? argv[2] : SESSION_SCRIPT;
  std::ifstream in(scriptFile);
  std::stringstream text;
  text << in.rdbuf();
  // The parts of the script, each up to its "end".
  std::vector<std::vector<ScriptStep>> parts(1);
  for (ScriptStep& step : parseScript(text.str())) {
    if (step.op == ScriptStep::Op::End) parts.emplace_back();
    else parts.back().push_back(std::move(step));
  }
  RunOptions o;
  o.content = BOOKPAL_CONTENT_DIR;
  Offscreen screen(o.windowWidth, o.windowHeight, appFontFiles(o.content));
  screen.ui().setPartialRedraw(true);
  DrawList frame;
  std::printf("round  peak_MB  now_MB  textures  texts  composites\n");
  for (int round = 1; round <= rounds; ++round) {
    for (const std::vector<ScriptStep>& part : parts) {
      if (part.empty()) continue;
      auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
      screen.ui().redrawAll();
      ScriptRunner runner(*engine, nullptr, [&](double) {
        engine->step();
        drawSceneFrame(screen, engine->sceneRoot(), engine->config().screenSize, frame);
        return true;
      });
      runner.run(part);
      // A step that found no node means the round did not go where it should: say so once.
      if (round == 1)
        for (const std::string& line : engine->log().lines())
          if (line.rfind("script line", 0) == 0) std::printf("%s\n", line.c_str());
    }
    if (round == 1 || round == 5 || round == 10 || round == 20 || round == 40 || round == 80 || round == rounds)
      std::printf("%5d  %7.1f  %6.1f  %8zu  %5zu  %10zu\n", round, statusKb("VmHWM:") / 1024.0, statusKb("VmRSS:") / 1024.0,
                  screen.ui().textures().size(), screen.ui().texts().size(), screen.ui().composites().size());
    std::fflush(stdout);
  }
  return 0;
}
