#pragma once
// A headless engine on a fixed 60 Hz clock over the media test content (put together by
// tests.cmake), with every app component and a clock-mode sound system, the Main scene loaded
// and its first frame run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/AppComponents.h"
#include "core/BookInfo.h"
#include "platform/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/UiImage.h"

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BookInfo::resetState();
    EngineConfig config;
    config.contentDir = MEDIA_CONTENT;
    engine_ = std::make_unique<Engine>(config, std::make_unique<FixedClock>(1.0 / 60.0));
    registerAppComponents(engine_->registry());
    engine_->loadScene("Main");
    engine_->applySceneRequests();
    engine_->runFrames(1);
  }

  void TearDown() override {
    engine_.reset();
  }

  Engine& engine() { return *engine_; }

  /// How many log lines equal `line`.
  int logCount(const std::string& line) const {
    const auto& lines = engine_->log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  /// True when some log line contains `part`.
  bool logHas(const std::string& part) const {
    const auto& lines = engine_->log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  /// The store path of the sprite a node's image shows, "" for none.
  static std::string spriteOf(const SceneNode* node) {
    auto* image = node ? node->get<UiImage>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
  }

 private:
  std::unique_ptr<Engine> engine_;
};
