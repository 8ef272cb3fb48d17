#pragma once
// A headless engine over the core fixture content, with the core components and a stand-in
// controller that loads the content file when the main scene is created.

#include <filesystem>
#include <memory>

#include "core/BookInfo.h"
#include "core/CoreComponents.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineFixture.h"

class TestController : public Component {
 public:
  void awake() override { BookInfo::getInstance()->xmlLoad(); }
  static void describe(ComponentTypeBuilder<TestController>&) {}
};

inline std::unique_ptr<Engine> makeCoreEngine(const std::filesystem::path& content = std::filesystem::path(CORE_FIXTURES) / "content") {
  BookInfo::resetState();
  return makeTestEngine(content, [](ComponentRegistry& r) {
    registerCoreComponents(r);
    r.add<TestController>("TestController");
  });
}

inline void loadNow(Engine& engine, const char* scene) {
  engine.loadScene(scene);
  engine.applySceneRequests();
}
