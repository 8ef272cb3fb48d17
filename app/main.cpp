// bookpal: the app. Without a display it runs the engine headless on a fixed clock and prints
// the debug log.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppComponents.h"
#include "Engine.h"

#ifndef BOOKPAL_CONTENT_DIR
#define BOOKPAL_CONTENT_DIR "content"
#endif

static void usage() {
  std::puts("usage: bookpal [--content DIR] [--seconds S] [--seed N]");
}

int main(int argc, char** argv) {
  std::string content = BOOKPAL_CONTENT_DIR;
  double seconds = 3;
  unsigned long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "bookpal: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--content") content = value();
    else if (a == "--seconds") seconds = std::atof(value());
    else if (a == "--seed") seed = std::strtoull(value(), nullptr, 10);
    else if (a == "--help" || a == "-h") return usage(), 0;
    else {
      std::fprintf(stderr, "bookpal: unknown option %s\n", a.c_str());
      usage();
      return 2;
    }
  }

  EngineConfig config;
  config.contentDir = content;
  config.seed = seed;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 60.0));
  engine.log().setSink([](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); });
  registerAppComponents(engine.registry());
  engine.loadScene(config.buildScenes.front());
  engine.applySceneRequests();
  engine.runFor(seconds);
  return 0;
}
