#pragma once
// The one fixture for tests of an engine: a headless engine over a test content folder on a fixed
// clock, the component kinds of the area registered, the sound on the engine clock (an engine
// makes no device unless told to), and a log check. A test fails on a log line it did not expect:
// it declares the lines it expects with expectLog/expectLogContaining, or looks for them (logged,
// logCount, linesSince, takeLog), and an area's fixture declares the plain trace lines its
// screens write as they work (traceLine) and what its small content lacks on purpose. State that outlives an engine (the app's book state) is reset before and after
// each test through resetState().

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/effects/PlatformComponents.h"

/// A headless engine over `content` on a fixed clock of `step`, with the kinds `registerKinds` adds.
inline std::unique_ptr<Engine> makeTestEngine(const std::filesystem::path& content,
                                              const std::function<void(ComponentRegistry&)>& registerKinds,
                                              double step = 1.0 / 60.0, std::vector<std::string> scenes = {}) {
  EngineConfig config;
  config.contentDir = content;
  if (!scenes.empty()) config.buildScenes = std::move(scenes);
  auto engine = std::make_unique<Engine>(config, std::make_unique<FixedClock>(step));
  installPlatform(*engine);
  if (registerKinds) registerKinds(engine->registry());
  return engine;
}

class EngineFixture : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override { resetState(); }
  void TearDown() override {
    if (engine_) checkLog();
    engine_.reset();
    resetState();
  }

  /// Class-wide state of the area that outlives an engine.
  virtual void resetState() {}
  /// True for a line the area's screens write as their plain trace ("start", "click : 3").
  virtual bool traceLine(const std::string&) const { return false; }

  /// Makes a fresh engine (the one before goes first) over `content` with a fixed clock of `step`.
  Engine& startEngine(const std::filesystem::path& content, const std::function<void(ComponentRegistry&)>& registerKinds,
                      double step = 1.0 / 60.0, std::vector<std::string> scenes = {}) {
    if (engine_) checkLog();
    engine_.reset();
    engine_ = makeTestEngine(content, registerKinds, step, std::move(scenes));
    checked_ = 0;
    return *engine_;
  }

  // [Expected log lines]
  /// The test expects this exact line (any number of times).
  void expectLog(std::string line) { expected_.push_back(std::move(line)); }
  /// The test expects lines containing `part`.
  void expectLogContaining(std::string part) { expectedParts_.push_back(std::move(part)); }
  /// The test reads no log lines at all (random play); faults are then not checked.
  void ignoreLog() { ignore_ = true; }

  // [Reading the log] A line a test looks for counts as expected from then on.
  const Lines& logLines() const { return engine_->log().lines(); }
  size_t logSize() const { return logLines().size(); }
  bool logged(const std::string& line) {
    expectLog(line);
    return engine_->log().contains(line);
  }
  bool loggedContaining(const std::string& part) {
    expectLogContaining(part);
    return std::any_of(logLines().begin(), logLines().end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int logCount(const std::string& line) {
    expectLog(line);
    return static_cast<int>(std::count(logLines().begin(), logLines().end(), line));
  }
  /// Lines written since `from` (an index into the log); the test compares them, so they count as expected.
  Lines linesSince(size_t from) {
    const Lines& all = logLines();
    Lines lines(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    expected_.insert(expected_.end(), lines.begin(), lines.end());
    return lines;
  }
  /// Lines so far, which count as expected: the test has read them.
  Lines takeLog() {
    Lines lines = engine_->log().lines();
    engine_->log().clear();
    checked_ = 0;
    return lines;
  }

  /// Fails the test for each line that nothing expected; a test reading a line with logged() and
  /// the like declares it too, through expectLog.
  void checkLog() {
    if (ignore_) return;
    const Lines& all = engine_->log().lines();
    for (size_t i = checked_; i < all.size(); ++i) {
      const std::string& line = all[i];
      bool known = traceLine(line) || std::find(expected_.begin(), expected_.end(), line) != expected_.end() ||
                   std::any_of(expectedParts_.begin(), expectedParts_.end(),
                               [&](const std::string& p) { return line.find(p) != std::string::npos; });
      if (!known) ADD_FAILURE() << "a log line no test expected: " << line;
    }
    checked_ = all.size();
  }

  Engine& engine() { return *engine_; }
  std::unique_ptr<Engine> engine_;

 private:
  Lines expected_, expectedParts_;
  size_t checked_ = 0;
  bool ignore_ = false;
};
