// Fixed-step simulation owned by the scene, contacts delivered after the step, and the cleanups
// that forget destroyed nodes. A small test world stands in for the physics worlds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Engine.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

/// What the test world and its bodies did, in order: "step 1", "step end", "A touches B"...
std::vector<std::string>& events() {
  static std::vector<std::string> lines;
  return lines;
}

/// One per scene (a scene object), stepping at the engine's fixed step. Each step reports the
/// contacts planned for it, as a real world reports the contacts that began in its step.
struct TestWorld {
  explicit TestWorld(Engine& e) : engine(e) {
    handle = engine.addSimulation([this](float dt) { step(dt); });
    ++alive();
  }
  ~TestWorld() {
    engine.removeSimulation(handle);
    --alive();
  }
  void touch(SceneNode* a, SceneNode* b) { planned.emplace_back(a, b); }
  void step(float dt) {
    EXPECT_FLOAT_EQ(dt, static_cast<float>(Engine::kFixedStep));
    events().push_back("step " + std::to_string(++steps));
    auto due = std::move(planned);
    planned.clear();
    for (auto [a, b] : due) engine.reportContact(*a, *b);
    events().push_back("step end");
  }
  static int& alive() {
    static int count = 0;
    return count;
  }

  Engine& engine;
  Engine::SimulationHandle handle = 0;
  int steps = 0;
  std::vector<std::pair<SceneNode*, SceneNode*>> planned;
};

/// A body of the test world: records each contact it is told about and may act on it.
class Body : public Component {
 public:
  std::function<void(Body&, const Contact&)> onHit;
  void onContact(const Contact& c) override {
    events().push_back(node().name() + " touches " + c.other->name());
    if (onHit) onHit(*this, c);
  }
};

class SimulationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events().clear();
    auto made = std::make_unique<FixedClock>(Engine::kFixedStep);
    clock = made.get();
    engine->setClock(std::move(made));
    loadNow(*engine, "Main");
  }
  void TearDown() override {
    EngineTest::TearDown();
    EXPECT_EQ(TestWorld::alive(), 0) << "a test world outlived its engine";
    events().clear();
  }
  TestWorld& world() { return engine->sceneObject<TestWorld>(); }
  Body* body(const std::string& name) {
    SceneNode* n = engine->sceneRoot()->addChild(std::make_unique<SceneNode>(name));
    return n->add<Body>();
  }
  SceneNode* node(const std::string& name) { return engine->find(name); }
  Lines takeEvents() {
    Lines lines = events();
    events().clear();
    return lines;
  }

  FixedClock* clock = nullptr;
};

}  // namespace

// [Fixed steps]

TEST_F(SimulationTest, TheAccumulatorRunsWholeFixedStepsBoundedPerFrame) {
  const double f = Engine::kFixedStep;
  struct Row {
    const char* what;
    std::vector<double> deltas;
    std::vector<uint64_t> stepsPerFrame;
  } rows[] = {
      {"a frame of one step", {f, f, f, f}, {1, 1, 1, 1}},
      {"a frame of two steps", {2 * f, 2 * f, 2 * f}, {2, 2, 2}},
      {"a frame of half a step", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
      {"a stall, clamped and bounded, not caught up", {5.0, f, f}, {Engine::kMaxSimulationSteps, 1, 1}},
      {"a frame of exactly the bound", {Engine::kMaxSimulationSteps * f, f}, {Engine::kMaxSimulationSteps, 1}},
  };
  for (const Row& r : rows) {
    loadNow(*engine, "Main");  // a new scene starts with an empty accumulator
    world();
    std::vector<uint64_t> seen;
    for (double d : r.deltas) {
      clock->setStep(d);
      uint64_t before = engine->simulationSteps();
      engine->step();
      seen.push_back(engine->simulationSteps() - before);
    }
    EXPECT_EQ(seen, r.stepsPerFrame) << r.what;
    EXPECT_EQ(world().steps, static_cast<int>(engine->simulationSteps())) << r.what;
  }
}

TEST_F(SimulationTest, LongRunsAtCommonFrameRatesKeepSixtyStepsASecond) {
  for (double hz : {60.0, 30.0, 144.0, 50.0}) {
    loadNow(*engine, "Main");
    clock->setStep(1.0 / hz);
    engine->runFrames(static_cast<int>(hz) * 10);
    EXPECT_NEAR(static_cast<double>(engine->simulationSteps()), 600.0, 1.0) << hz << " Hz";
  }
}

// [Scene ownership]

TEST_F(SimulationTest, AStepOfASwitchedAwaySceneNeverRunsAgain) {
  world();
  auto ran = std::make_shared<int>(0);
  Engine::SimulationHandle old = engine->addSimulation([ran](float) { ++*ran; });
  engine->runFrames(3);
  EXPECT_EQ(*ran, 3);
  EXPECT_EQ(TestWorld::alive(), 1);

  engine->loadScene("Loading");
  engine->step();  // its physics step still runs, then the scene goes
  EXPECT_EQ(*ran, 4);
  EXPECT_EQ(TestWorld::alive(), 0);
  EXPECT_EQ(ran.use_count(), 1) << "the old scene's step is still held";

  // The new scene's steps run; the old handle names nothing in it.
  int fresh = 0;
  engine->addSimulation([&](float) { ++fresh; });
  engine->removeSimulation(old);
  engine->runFrames(10);
  EXPECT_EQ(*ran, 4);
  EXPECT_EQ(fresh, 10);
  EXPECT_EQ(engine->simulationSteps(), 10u);
}

TEST_F(SimulationTest, EngineTeardownRemovesEveryStepAndWorld) {
  auto other = makeEngine();  // the current engine while it lives
  loadNow(*other, "Main");
  other->sceneObject<TestWorld>();
  auto ran = std::make_shared<int>(0);
  other->addSimulation([ran](float) { ++*ran; });
  other->runFrames(2);
  EXPECT_EQ(TestWorld::alive(), 1);
  other.reset();
  EXPECT_EQ(TestWorld::alive(), 0);
  EXPECT_EQ(ran.use_count(), 1);
}

TEST_F(SimulationTest, AStepRemovedDuringAStepRunsNoMore) {
  int ran = 0;
  Engine::SimulationHandle second = 0;
  engine->addSimulation([&](float) { engine->removeSimulation(second); });
  second = engine->addSimulation([&](float) { ++ran; });
  clock->setStep(3 * Engine::kFixedStep);
  engine->step();
  EXPECT_EQ(ran, 0);
}

// [Contacts]

TEST_F(SimulationTest, ContactsReachBothNodesAfterTheirStepInTheOrderReported) {
  body("A"), body("B"), body("C"), body("D");
  world().touch(node("A"), node("B"));
  world().touch(node("C"), node("D"));
  clock->setStep(2 * Engine::kFixedStep);
  engine->step();
  EXPECT_EQ(takeEvents(), (Lines{"step 1", "step end", "A touches B", "B touches A", "C touches D", "D touches C",
                                 "step 2", "step end"}));
}

TEST_F(SimulationTest, AContactWithANodeDestroyedEarlierInTheFrameIsNotDelivered) {
  body("A"), body("B"), body("C"), body("D"), body("E"), body("F");
  engine->step();
  takeEvents();
  node("B")->destroy();  // as a button handler at frame step 1 would
  world().touch(node("A"), node("B"));
  world().touch(node("C"), node("D"));
  world().touch(node("E"), node("F"));
  // C's handler destroys E: the contact after it in the same step goes undelivered too.
  node("C")->get<Body>()->onHit = [&](Body&, const Contact&) { node("E")->destroy(); };
  engine->step();
  EXPECT_EQ(takeEvents(), (Lines{"step 1", "step end", "C touches D", "D touches C"}));
  EXPECT_EQ(node("B"), nullptr);
  EXPECT_EQ(node("E"), nullptr);
}

TEST_F(SimulationTest, AContactReportedOutsideAStepWaitsForTheNextAndDiesWithItsNode) {
  body("A"), body("B"), body("C");
  // Reported at frame step 4, after this frame's fixed step: delivered after the next one.
  trace().clear();
  engine->find("Controller")->get<Probe>()->onUpdate = [&](Probe& p) {
    engine->reportContact(*node("A"), *node("B"));
    engine->reportContact(*node("A"), *node("C"));
    node("C")->destroy();  // freed at step 7 of this frame
    p.onUpdate = nullptr;
  };
  engine->step();
  EXPECT_EQ(takeEvents(), Lines{});
  world();
  engine->step();
  EXPECT_EQ(takeEvents(), (Lines{"step 1", "step end", "A touches B", "B touches A"}));
}

TEST_F(SimulationTest, AHandlerThatDestroysItsNodeOrSwitchesSceneIsSafe) {
  Body* a = body("A");
  body("B"), body("C");
  a->node().add<Body>();  // a second body component on A: it hears nothing once A is destroyed
  a->onHit = [&](Body& self, const Contact&) {
    self.node().destroy();
    engine->loadScene("Loading");
    engine->applySceneRequests();  // inside a frame: left to the frame's scene step
  };
  world().touch(node("A"), node("B"));
  world().touch(node("B"), node("C"));
  clock->setStep(2 * Engine::kFixedStep);
  engine->step();
  EXPECT_EQ(takeEvents(), (Lines{"step 1", "step end", "A touches B", "B touches C", "C touches B", "step 2", "step end"}));
  EXPECT_EQ(engine->activeSceneName(), "Loading");
  EXPECT_EQ(TestWorld::alive(), 0);
  engine->runFrames(3);
  EXPECT_EQ(takeEvents(), Lines{});
}

// [Destroyed nodes]

TEST_F(SimulationTest, CleanupsSeeTheWholeDestroyedSubtreeAfterEveryOnDestroy) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  std::vector<Lines> seen;
  auto record = [&](const char* who) {
    return [&, who](const Engine::NodeSet& gone) {
      Lines names{who};
      for (const char* name : {"A", "A1", "C"})
        for (SceneNode* n : gone) names.push_back(n->name() == name ? name : "");  // nodes are still alive
      std::erase(names, "");
      names.push_back(std::to_string(trace().size()));
      seen.push_back(names);
    };
  };
  engine->addNodeCleanup(record("scene"));
  Engine::NodeCleanupHandle removed = engine->addNodeCleanup(record("removed"));
  engine->addNodeCleanup(record("engine"), Engine::Lifetime::Engine);
  engine->removeNodeCleanup(removed);
  trace().clear();
  engine->find("A")->destroy();
  engine->step();
  // Both onDestroy calls (A, A1) came before the cleanups; the removed one did not run.
  EXPECT_EQ(trace().back(), "destroy A1");
  std::string calls = std::to_string(trace().size());
  EXPECT_EQ(seen, (std::vector<Lines>{{"scene", "A", "A1", calls}, {"engine", "A", "A1", calls}}));

  // A scene cleanup goes with its scene; the engine's stays.
  seen.clear();
  loadNow(*engine, "Lifecycle");
  engine->step();
  engine->find("C")->destroy();
  trace().clear();
  engine->step();
  EXPECT_EQ(seen, (std::vector<Lines>{{"engine", "C", std::to_string(trace().size())}}));
}
