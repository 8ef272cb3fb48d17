#pragma once
// Shared by the engine core's tests: a headless engine over the fixture content with a fixed
// clock, two small test components (Probe records its engine calls, Sample has a field of
// every kind), a trace they write to, and a fixture that fails on log lines a test did not take.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/CallBinding.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/UiImage.h"
#include "tests/support/EngineFixture.h"

inline std::filesystem::path fixtureContent() { return std::filesystem::path(PLATFORM_FIXTURES) / "content"; }

/// A frame step that binary floating point holds exactly, so due times compare without rounding.
constexpr double kStep = 0.125;

/// The calls of every Probe, in the order they happened: "awake A", "update C", "ping A"...
inline std::vector<std::string>& trace() {
  static std::vector<std::string> lines;
  return lines;
}

/// Records each engine call as "<call> <tag>"; a test may act inside a frame through onUpdate.
class Probe : public Component {
 public:
  std::string tag;
  std::function<void(Probe&)> onUpdate;
  int repeats = 0;

  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void onDestroy() override { note("destroy"); }

  void ping() { note("ping"); }
  void pong() { note("pong"); }
  /// Schedules itself again with no delay, up to a bound so a faulty scheduler cannot hang the test.
  void again() {
    note("again");
    if (++repeats < 1000) invoke("again", 0);
  }

  static void describe(ComponentTypeBuilder<Probe>& t) {
    t.field("tag", &Probe::tag).method("ping", &Probe::ping).method("pong", &Probe::pong).method("again", &Probe::again);
  }

 private:
  void note(const char* call) { trace().push_back(std::string(call) + " " + tag); }
};

/// A field of every kind that scene files fill, and methods that buttons call with an argument.
class Sample : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool enabled = false;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  Color shade;
  std::vector<std::string> words;
  std::vector<float> times;
  SceneNode* self = nullptr;
  SceneNode* other = nullptr;
  SceneNode* below = nullptr;
  UiImage* image = nullptr;
  std::vector<CallBinding> onDone;

  std::vector<std::string> heard;
  void record(SceneNode* n) { heard.push_back(n ? n->name() : "null"); }
  void add(int amount) { count += amount; }
  void say(const std::string& s) { heard.push_back(s); }

  static void describe(ComponentTypeBuilder<Sample>& t) {
    t.field("count", &Sample::count)
        .field("speed", &Sample::speed)
        .field("enabled", &Sample::enabled)
        .field("label", &Sample::label)
        .field("size", &Sample::size)
        .field("offset", &Sample::offset)
        .field("tint", &Sample::tint)
        .field("shade", &Sample::shade)
        .field("words", &Sample::words)
        .field("times", &Sample::times)
        .field("self", &Sample::self)
        .field("other", &Sample::other)
        .field("below", &Sample::below)
        .field("image", &Sample::image)
        .field("onDone", &Sample::onDone)
        .method("record", &Sample::record)
        .method("add", &Sample::add)
        .method("say", &Sample::say);
  }
};

inline void registerProbes(ComponentRegistry& registry) {
  registry.add<Probe>("Probe");
  registry.add<Sample>("Sample");
}

/// The scene list of the fixture content; "Missing" is listed but has no file.
inline std::unique_ptr<Engine> makeEngine(double step = kStep) {
  return makeTestEngine(fixtureContent(), registerProbes, step, {"Main", "Loading", "Lifecycle", "Fields", "Missing"});
}

inline void loadNow(Engine& engine, std::string_view scene) {
  engine.loadScene(scene);
  engine.applySceneRequests();
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "\n  " + l;
  return s;
}

/// A live engine per test on the shared fixture; every log line must be taken by the test.
class EngineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    trace().clear();
    engine = &startEngine(fixtureContent(), registerProbes, kStep, {"Main", "Loading", "Lifecycle", "Fields", "Missing"});
  }
  void TearDown() override {
    EngineFixture::TearDown();
    trace().clear();
  }
  /// The trace so far, cleared.
  std::vector<std::string> takeTrace() {
    auto lines = trace();
    trace().clear();
    return lines;
  }
  Probe* probe(std::string_view path) {
    SceneNode* n = engine->find(path);
    return n ? n->get<Probe>() : nullptr;
  }

  Engine* engine = nullptr;
};

using Lines = std::vector<std::string>;
