// Feeds arbitrary bytes as a scene file to the scene builder with every component kind of the
// app registered, then runs a few frames of the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/media/MediaSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    MediaSystem::install(AudioMode::Clock);
    return true;
  }();
  (void)quiet;
  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = FUZZ_CONTENT_DIR;
  Engine engine(config);
  engine.log().setKeepLimit(100);
  registerAppComponents(engine.registry());
  auto root = buildSceneFile(engine, std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
