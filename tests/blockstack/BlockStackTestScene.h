#pragma once
// The authored Game2 scene, headless on a fixed clock of 1/60 s over the demo content, or over a
// copy of it with another content file (missing, short, wordless units).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "blockstack/BlockStack.h"
#include "blockstack/BlockStackGameView.h"
#include "blockstack/CubeItem.h"
#include "core/BookInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"
#include "platform/physics3d/Rigidbody.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScratchDir.h"

class BlockStackTest : public AppFixture {
 public:
  void TearDown() override {
    AppFixture::TearDown();
    if (!copy_.empty()) std::filesystem::remove_all(copy_);
  }
  /// The game's own trace: its swipes, contacts, landings (with the cube's tilt) and judgements.
  bool traceLine(const std::string& line) const override {
    static const std::regex kForms(
        "swipeAct : .*|groundCollideHandler : .*|blockIndex move : [0-9]+|멈춤|그라운드|로테이션 적용|"
        "이전블럭보다 내려감|답틀림|-?[0-9.]+(e-?[0-9]+)?");
    return AppFixture::traceLine(line) || std::regex_match(line, kForms);
  }

  /// Loads Game2 for `unit` over the demo content, or over a copy whose content file is `level`
  /// (std::nullopt: no content file at all).
  Engine& open(int unit = 1, std::optional<std::optional<std::string>> level = std::nullopt) {
    BookInfo::unitNumber = unit;
    BookInfo::actContent = true;
    startApp(level ? contentWith(*level) : std::filesystem::path(BLOCKSTACK_CONTENT));
    engine_->random().setSeed(7);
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

  SceneNode& at(const std::string& path) {
    SceneNode* n = engine_->find(path);
    if (!n) ADD_FAILURE() << "no node " << path;
    static SceneNode none("none");
    return n ? *n : none;
  }
  BlockStack& stack() { return *at("BlockStack").get<BlockStack>(); }
  BlockStackGameView& view() { return *at("Canvas/GameView").get<BlockStackGameView>(); }
  SceneNode* cube() { return view().currentCube.get(); }
  Rigidbody* body() { return cube() ? cube()->get<Rigidbody>() : nullptr; }
  /// The whole log, for failure messages.
  std::string logText() {
    std::string all;
    for (const auto& l : engine_->log().lines()) all += l + "\n";
    return all;
  }
  int count(const std::string& line) { return logCount(line); }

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
    copy_ = scratch::fresh(test->name());
    fs::create_directories(copy_ / "resources");
    fs::copy(fs::path(BLOCKSTACK_CONTENT) / "scenes", copy_ / "scenes", fs::copy_options::recursive);
    for (const char* dir : {"Prefabs", "ui", "game", "sfx", "bookfront", "flashcard", "thumb"})
      fs::copy(fs::path(BLOCKSTACK_CONTENT) / "resources" / dir, copy_ / "resources" / dir, fs::copy_options::recursive);
    fs::copy(fs::path(BLOCKSTACK_CONTENT) / "resources/play.png", copy_ / "resources/play.png");
    if (level) std::ofstream(copy_ / "resources/level4.xml") << *level;
    return copy_;
  }

  std::filesystem::path copy_;
};
