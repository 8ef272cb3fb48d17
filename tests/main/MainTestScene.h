#pragma once
// The authored Main scene, headless on a fixed clock, over small fixture resources (a content
// file of 12 units, a few tiny pictures; bookThumb/book4/img2 is missing on purpose).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "platform/Engine.h"
#include "main/MainScript.h"
#include "platform/SceneNode.h"

class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { BookInfo::resetState(); }
  void TearDown() override {
    engine_.reset();
    BookInfo::resetState();
  }

  /// Starts an engine and loads "Main" (its creation calls run; no frame has run yet).
  Engine& open() {
    engine_.reset();
    EngineConfig config;
    config.contentDir = MAIN_CONTENT;
    engine_ = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
    registerAppComponents(engine_->registry());
    engine_->loadScene("Main");
    engine_->applySceneRequests();
    return *engine_;
  }
  /// Opens the scene and runs its first frame (start calls, first tween update).
  Engine& openAndStart() {
    open();
    engine_->step();
    return *engine_;
  }

  Engine& engine() { return *engine_; }
  SceneNode& at(const std::string& path) {
    SceneNode* n = engine_->find(path);
    if (!n) ADD_FAILURE() << "no node " << path;
    static SceneNode none("none");
    return n ? *n : none;
  }
  MainScript& main() { return *at("Main Camera").get<MainScript>(); }
  float y(const std::string& path) { return at(path).localPosition().y; }

  /// Log lines written since `from` (an index into the log).
  std::vector<std::string> linesSince(size_t from) {
    const auto& all = engine_->log().lines();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
  size_t logSize() { return engine_->log().lines().size(); }
  bool logged(const std::string& line) { return engine_->log().contains(line); }
  bool loggedContaining(const std::string& part) {
    const auto& all = engine_->log().lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  static constexpr const char* kUnitContent = "Canvas/UnitContainer/scroll/unitContent";
  static constexpr const char* kUnits = "Canvas/UnitContainer";
  static constexpr const char* kMenu = "Canvas/MenuContainer";
  static constexpr const char* kTop = "Canvas/Top";
  static constexpr const char* kGate = "Gate";
  static constexpr float kHidden = 1920;  // 1.2 x 1600

 private:
  std::unique_ptr<Engine> engine_;
};
