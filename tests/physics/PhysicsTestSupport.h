#pragma once
// Shared by the physics tests: a headless engine on a 60 Hz fixed clock (one fixed step a frame)
// over a small fixture content, a Recorder component that notes every contact it is told of, and
// a fixture that fails on log lines a test did not take.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "tests/support/EngineFixture.h"

/// One onContact call: who was told, of whom, at which fixed step, and where its node was then.
struct ContactNote {
  std::string self;
  std::string other;
  uint64_t step = 0;
  Vec3 position;
  friend bool operator==(const ContactNote&, const ContactNote&) = default;
};

inline std::vector<ContactNote>& contactNotes() {
  static std::vector<ContactNote> notes;
  return notes;
}

/// Notes each contact; a test may act inside the handler through onTouch.
class Recorder : public Component {
 public:
  std::function<void(Recorder&, const Contact&)> onTouch;

  void onContact(const Contact& c) override {
    contactNotes().push_back({node().name(), c.other->name(), engine().simulationSteps(), node().position()});
    if (onTouch) onTouch(*this, c);
  }
  static void describe(ComponentTypeBuilder<Recorder>&) {}
};

/// Who was told of whom, in the order told: "Item<-Zone".
inline std::vector<std::string> contactPairs() {
  std::vector<std::string> pairs;
  for (auto& n : contactNotes()) pairs.push_back(n.self + "<-" + n.other);
  return pairs;
}

template <void (*Register)(ComponentRegistry&)>
class PhysicsTest : public EngineFixture {
 protected:
  void resetState() override { contactNotes().clear(); }
  void SetUp() override {
    EngineFixture::SetUp();
    startEngine(std::filesystem::path(PHYSICS_FIXTURES) / "content",
                [](ComponentRegistry& r) {
                  Register(r);
                  r.add<Recorder>("Recorder");
                },
                1.0 / 60.0, {"Field", "Other"});
    engine().loadScene("Field");
    engine().applySceneRequests();
  }

  /// A node under `parent` (the scene root when null), given its components by `setup` before it
  /// joins the live scene, so its fields are set when it wakes.
  SceneNode* spawn(std::string name, Vec3 position, const std::function<void(SceneNode&)>& setup = {},
                   SceneNode* parent = nullptr) {
    auto made = std::make_unique<SceneNode>(std::move(name));
    made->setLocalPosition(position);
    if (setup) setup(*made);
    SceneNode* node = (parent ? parent : engine().sceneRoot())->addChild(std::move(made));
    engine().wake(*node);
    return node;
  }
};
