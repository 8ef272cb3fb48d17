#pragma once
// The authored Game2 scene, headless on a fixed clock of 1/60 s over the demo content, or over a
// copy of it with another content file (missing, short, wordless units).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppComponents.h"
#include "blockstack/BlockStack.h"
#include "blockstack/BlockStackGameView.h"
#include "blockstack/CubeItem.h"
#include "core/BookInfo.h"
#include "platform/Engine.h"
#include "platform/SceneNode.h"
#include "platform/physics3d/Rigidbody.h"

class BlockStackTest : public ::testing::Test {
 public:
  void SetUp() override { BookInfo::resetState(); }
  void TearDown() override {
    engine_.reset();
    BookInfo::resetState();
    if (!copy_.empty()) std::filesystem::remove_all(copy_);
  }

  /// Loads Game2 for `unit` over the demo content, or over a copy whose content file is `level`
  /// (std::nullopt: no content file at all).
  Engine& open(int unit = 1, std::optional<std::optional<std::string>> level = std::nullopt) {
    BookInfo::unitNumber = unit;
    BookInfo::actContent = true;
    EngineConfig config;
    config.contentDir = BLOCKSTACK_CONTENT;
    if (level) config.contentDir = contentWith(*level);
    config.seed = 7;
    engine_ = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
    registerAppComponents(engine_->registry());
    engine_->loadScene("Game2");
    engine_->applySceneRequests();
    engine_->step();  // start calls: the gate is shown
    return *engine_;
  }
  /// Opens the scene and starts play as the gate's play button does.
  BlockStackGameView& play(int unit = 1, std::optional<std::optional<std::string>> level = std::nullopt) {
    open(unit, level);
    stack().startGameView();
    return view();
  }

  Engine& engine() { return *engine_; }
  SceneNode& at(const std::string& path) {
    SceneNode* n = engine_->find(path);
    if (!n) ADD_FAILURE() << "no node " << path;
    static SceneNode none("none");
    return n ? *n : none;
  }
  BlockStack& stack() { return *at("BlockStack").get<BlockStack>(); }
  BlockStackGameView& view() { return *at("Canvas/GameView").get<BlockStackGameView>(); }
  SceneNode* cube() { return view().currentCube; }
  Rigidbody* body() { return cube() ? cube()->get<Rigidbody>() : nullptr; }
  bool logged(const std::string& line) { return engine_->log().contains(line); }
  /// The whole log, for failure messages.
  std::string logText() {
    std::string all;
    for (const auto& l : engine_->log().lines()) all += l + "\n";
    return all;
  }
  int count(const std::string& line) {
    int n = 0;
    for (const auto& l : engine_->log().lines()) n += l == line;
    return n;
  }

  /// A swipe by the first finger from canvas point `from` by `by`, lasting `frames` frames.
  void swipe(Vec2 from, Vec2 by, int frames) {
    Input& in = engine_->input();
    in.pointerDown(0, from);
    engine_->step();
    for (int i = 1; i < frames; ++i) {
      in.pointerMove(0, from + by * (float(i) / float(frames)));
      engine_->step();
    }
    in.pointerUp(0, from + by);
    engine_->step();
  }
  static constexpr float kWidth = 2560;  // screen width in canvas units

 private:
  std::filesystem::path contentWith(const std::optional<std::string>& level) {
    namespace fs = std::filesystem;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    copy_ = fs::path(testing::TempDir()) / (std::string("bookpal-blockstack-") + test->name());
    fs::remove_all(copy_);
    fs::create_directories(copy_ / "resources");
    fs::copy(fs::path(BLOCKSTACK_CONTENT) / "scenes", copy_ / "scenes", fs::copy_options::recursive);
    for (const char* dir : {"Prefabs", "ui", "game", "sfx"})
      fs::copy(fs::path(BLOCKSTACK_CONTENT) / "resources" / dir, copy_ / "resources" / dir, fs::copy_options::recursive);
    fs::copy(fs::path(BLOCKSTACK_CONTENT) / "resources/play.png", copy_ / "resources/play.png");
    if (level) std::ofstream(copy_ / "resources/level4.xml") << *level;
    return copy_;
  }

  std::unique_ptr<Engine> engine_;
  std::filesystem::path copy_;
};
