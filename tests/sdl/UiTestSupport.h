#pragma once
// A headless engine on one scene of a small fixture content folder, with a Probe component that
// scenes bind their buttons and sliders to and that records the input it sees every frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/widgets/UiImage.h"

class Probe : public Component {
 public:
  struct Seen {
    TouchPhase phase;
    Vec2 position;
  };
  /// Pointer 0, every frame it was there.
  std::vector<Seen> seen;
  int escapes = 0;
  int fire1Down = 0, fire1Up = 0, fire1Held = 0;

  void update() override {
    Input& in = engine().input();
    if (const Touch* t = in.touch(0)) seen.push_back({t->phase, t->position});
    escapes += in.getKeyDown(Key::Escape);
    fire1Down += in.getButtonDown("Fire1");
    fire1Up += in.getButtonUp("Fire1");
    fire1Held += in.getButton("Fire1");
  }
  void down() { debugLog("probe down"); }
  void up() { debugLog("probe up"); }
  void clicked(const std::string& what) { debugLog("probe clicked " + what); }

  static void describe(ComponentTypeBuilder<Probe>& t) {
    t.method("down", &Probe::down).method("up", &Probe::up).method("clicked", &Probe::clicked);
  }
};

inline std::unique_ptr<Engine> makeUiEngine(const std::filesystem::path& content, const std::string& scene) {
  EngineConfig config;
  config.contentDir = content;
  config.buildScenes = {scene};
  auto engine = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
  installPlatform(*engine);
  engine->registry().add<Probe>("Probe");
  engine->loadScene(scene);
  engine->applySceneRequests();
  return engine;
}

/// The Cards scene's card (Canvas/card) in plain colours: no shadow, its front and the picture on it
/// filled with colours of their own, so that no texel of a picture file shows.
inline void plainCard(Engine& engine) {
  engine.find("Canvas/card/shadow")->setActive(false);
  const std::pair<const char*, Color> layers[] = {{"front/edge", {0.2f, 0.5f, 0.9f, 1}},
                                                  {"front/edge/imgTarget", {0.9f, 0.2f, 0.1f, 1}}};
  for (const auto& [path, colour] : layers) {
    UiImage* image = engine.find(std::string("Canvas/card/") + path)->get<UiImage>();
    image->sprite.reset();
    image->fillWithoutSprite = true;
    image->color = colour;
  }
}

/// Log lines equal to `line`.
inline int countLines(const Log& log, const std::string& line) {
  int n = 0;
  for (const auto& l : log.lines()) n += l == line;
  return n;
}
