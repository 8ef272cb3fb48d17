// Feeds arbitrary bytes as a tester's script and as a command line: the script is parsed (every
// line a step or a Bad step) and its first steps are played, waits and swipes cut short, on a
// small headless app; the same bytes split at NULs and line ends are parsed as run options.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/RunOptions.h"
#include "app/Script.h"
#include "core/BookInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::bytes(data, size);
  std::vector<ScriptStep> steps = parseScript(text);
  for (const ScriptStep& s : steps) {
    // A shot name becomes a file name: never a path.
    if (s.op == ScriptStep::Op::Shot && (s.text.empty() || s.text[0] == '.' || s.text.find('/') != std::string::npos))
      __builtin_trap();
  }

  std::vector<std::string> args;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\0' || text[i] == '\n') {
      args.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  RunOptions options;
  std::string error;
  if (parseRunOptions(args, options, error)) chooseRunMode(options);

  if (steps.empty()) return 0;
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = FUZZ_SOURCE_DIR "/tests/app/fixtures/content";
  config.buildScenes = {"Main", "Play"};
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 30.0));
  installPlatform(engine);
  engine.log().setKeepLimit(100);
  registerAppComponents(engine.registry());
  engine.loadScene("Main");
  engine.applySceneRequests();
  ScriptRunner runner(engine, [](const std::string&) {});
  for (size_t i = 0; i < std::min<size_t>(steps.size(), 40); ++i) {
    ScriptStep s = steps[i];
    s.seconds = std::min(s.seconds, 0.2);
    if (!runner.play(s)) break;
  }
  return 0;
}
