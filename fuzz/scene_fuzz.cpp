// Feeds arbitrary bytes as the main scene file (next to the real templates, sprites and other
// scenes) with every component kind of the app registered: the scene is built, started and run
// for 300 frames with taps (half of them on shown buttons), swipes and back presses, so the
// components' start and per-frame code meet whatever the file gave them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/widgets/Button.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneFile.h"
#include "platform/widgets/UiEvents.h"

namespace {

void collectButtons(SceneNode& n, std::vector<SceneNode*>& out, int depth = 0) {
  if (!n.activeSelf() || n.destroyed() || depth > 200) return;
  if (n.get<Button>()) out.push_back(&n);
  for (auto& c : n.children()) collectButtons(*c, out, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    fuzz::copyIn(FUZZ_CONTENT_DIR "/resources", "resources");
    for (const char* scene : {"Loading", "Game1", "Game2"})
      fuzz::put(std::string("scenes/") + scene + ".json", "{ \"nodes\": [] }");
    return true;
  }();
  (void)ready;
  fuzz::put("scenes/Main.json", fuzz::bytes(data, size));
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = fuzz::scratch();
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 30.0));
  installPlatform(engine);
  engine.log().setKeepLimit(200);
  registerAppComponents(engine.registry());
  engine.loadScene("Main");
  engine.applySceneRequests();
  Random dice(size);
  for (int frame = 0; frame < 300 && !engine.quitRequested(); ++frame) {
    Input& in = engine.input();
    Vec2 p{dice.range(-1280.0f, 1280.0f), dice.range(-800.0f, 800.0f)};
    std::vector<SceneNode*> buttons;
    if (engine.sceneRoot()) collectButtons(*engine.sceneRoot(), buttons);
    Vec2 q[4];
    if (!buttons.empty() && dice.range(0, 2) == 0 &&
        worldQuad(*buttons[static_cast<size_t>(dice.range(0, static_cast<int>(buttons.size())))], q))
      p = (q[0] + q[2]) * 0.5f;
    switch (dice.range(0, 10)) {
      case 0:
      case 1:
        in.pointerDown(0, p);
        engine.step();
        in.pointerUp(0, p);
        break;
      case 2:
        in.pointerDown(0, p);
        engine.step();
        in.pointerMove(0, p + Vec2{300, 0});
        engine.step();
        in.pointerUp(0, p + Vec2{600, 0});
        break;
      case 3:
        if (dice.range(0, 6) == 0) in.keyDown(Key::Escape);
        break;
      default:
        break;
    }
    engine.step();
  }
  fuzz::dumpLog(engine.log());
  return 0;
}
