#pragma once
// The authored Main scene, headless on a fixed clock, over small fixture resources (a content
// file of 12 units, a few tiny pictures; bookThumb/book4/img2 is missing on purpose).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BookInfo.h"
#include "tests/support/AppFixture.h"
#include "platform/scene/Engine.h"
#include "main/MainScript.h"
#include "platform/scene/SceneNode.h"

class MainSceneTest : public AppFixture {
 protected:
  /// Starts an engine and loads "Main" (its creation calls run; no frame has run yet).
  Engine& open() {
    startApp(MAIN_CONTENT);
    // The small content has the screens' pictures and sounds only where a test looks at them.
    expectLogContaining("ResourceStore: no sprite \"ui/");
    expectLogContaining("no sound clip \"sfx/");
    expectLogContaining("ResourceStore: no sprite \"game/");      // the game scenes' pictures
    expectLogContaining("ResourceStore: no sprite \"book4/u1/");  // the words' pictures
    expectLogContaining("video not found: ");                     // no videos at all
    if (BookInfo::bookNumber != 4)  // the content serves book 4 only
      for (const char* part : {"xmlLoad: no content file level", "ResourceStore: no sprite \"bookfront/book",
                               "ResourceStore: no sprite \"toplogo/logo", "ResourceStore: no sprite \"bookThumb/book"})
        expectLogContaining(part);
    for (const char* sprite : {"play", "flashcard/flip1", "bookThumb/book4/img2"})
      expectLog("ResourceStore: no sprite \"" + std::string(sprite) + "\"");
    engine().loadScene("Main");
    engine().applySceneRequests();
    return engine();
  }
  /// Opens the scene and runs its first frame (start calls, first tween update).
  Engine& openAndStart() {
    open();
    engine().step();
    return engine();
  }

  SceneNode& at(const std::string& path) {
    SceneNode* n = engine().find(path);
    if (!n) ADD_FAILURE() << "no node " << path;
    static SceneNode none("none");
    return n ? *n : none;
  }
  MainScript& main() { return *at("Main Camera").get<MainScript>(); }
  float y(const std::string& path) { return at(path).localPosition().y; }

  static constexpr const char* kUnitContent = "Canvas/UnitContainer/scroll/unitContent";
  static constexpr const char* kUnits = "Canvas/UnitContainer";
  static constexpr const char* kMenu = "Canvas/MenuContainer";
  static constexpr const char* kTop = "Canvas/Top";
  static constexpr const char* kGate = "Gate";
  static constexpr float kHidden = 1920;  // 1.2 x 1600
};
