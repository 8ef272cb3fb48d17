// Feeds arbitrary bytes as the content file, as the screens use it: the app starts on the real
// content, the bytes replace the loaded content file (as a load of them would), and then each of
// the first units opens and pages its flash-card deck, one unit's word game runs, and the audio
// player opens its rows from the audio count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "core/NumberText.h"
#include "flashcards/FlashCard.h"
#include "fuzz/FuzzSupport.h"
#include "main/MainScript.h"
#include "platform/draw/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlDocument doc;
  if (!doc.loadXml(fuzz::bytes(data, size))) return 0;
  std::optional<XmlNodeList> units = doc.selectNodes("data/unit");
  for (int u = 0; u <= std::min(units->count(), 50) + 1; ++u) BookInfo::wordsOfUnit(units, u);
  parseDecimalInt(doc.selectNodes("data/audio").item(0).innerText());

  BookInfo::resetState();
  EngineConfig config;
  config.contentDir = FUZZ_CONTENT_DIR;
  Engine engine(config, std::make_unique<FixedClock>(1.0 / 30.0));
  installPlatform(engine);
  engine.log().setKeepLimit(200);
  registerAppComponents(engine.registry());
  engine.loadScene("Main");
  engine.applySceneRequests();
  engine.step();
  BookInfo::xmlDoc = doc;
  BookInfo::unitnodes = units;
  BookInfo::audionodes = doc.selectNodes("data/audio");

  SceneNode* camera = mainCamera(engine);
  auto* main = camera ? camera->get<MainScript>() : nullptr;
  if (!main || !main->contentTarget) __builtin_trap();  // the real content always has them
  auto* deck = main->contentTarget->find("Flashcards") ? main->contentTarget->find("Flashcards")->get<FlashCard>() : nullptr;
  for (int unit = 1; deck && unit <= std::min(units->count(), 3); ++unit) {
    BookInfo::unitNumber = unit;
    deck->startMotion();
    engine.runFor(0.7);
    deck->clickNext();
    deck->clickRotate();
    engine.runFor(0.5);
    main->closeFlashcards();
    engine.runFor(0.3);
  }
  main->startAudioPlayer();
  engine.runFor(1.5);
  if (units->count() > 0) {
    BookInfo::unitNumber = 1 + static_cast<int>(size % static_cast<size_t>(std::min(units->count(), 12)));
    engine.loadScene(BookInfo::unitNumber % 2 == 1 ? "Game2" : "Game1");
    engine.applySceneRequests();
    engine.runFor(2.0);
  }
  fuzz::dumpLog(engine.log());
  return 0;
}
