/*
 * Checks the engine's frame loop from outside, by comparing the text lines that probe components
 * write with the exact order expected. Tests usually load a small scene, step once to get the
 * first starts out of the way, empty the trace, then act and step again. Reading the trace also
 * empties it, so each comparison covers only what happened since the last read. Destroy and scene
 * requests are queued during a frame and carried out at its end, which is why many checks come in
 * pairs around a step.
 */
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/PlatformTestSupport.h"

namespace {

/// The engine calls of one frame, without those of the given kind.
Lines without(const Lines& lines, std::string_view prefix) {
  Lines out;
  // rfind with position 0 can match only at the start of the line, so "update" drops "update A"
  // but would keep a line that has the word further in.
  for (auto& l : lines)
    if (l.rfind(prefix, 0) != 0) out.push_back(l);
  return out;
}

// Reports five seconds for each frame, far above the longest frame the engine accepts, so the
// clamp decides the frame time.
class StallClock final : public Clock {
 public:
  double tick() override { return 5.0; }
};

}  // namespace

// [Lifecycle]

TEST_F(EngineTest, LoadingASceneWakesEveryActiveNodeBeforeAnyStart) {
  loadNow(*engine, "Lifecycle");
  // Parents come before children and siblings in order. B is absent because it is inactive in the
  // scene; its awake comes when it is activated.
  EXPECT_EQ(takeTrace(), (Lines{"awake A", "awake A1", "awake C"}));
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"start A", "start A1", "start C", "update A", "update A1", "update C"}));
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"update A", "update A1", "update C"}));
}

TEST_F(EngineTest, PerFrameCallsFollowChildOrderAndSkipInactiveSubtrees) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  engine->find("C")->setAsFirstSibling();
  // A1 is not touched itself, yet its update stops too, because its parent is inactive.
  engine->find("A")->setActive(false);
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"update C"}));
  engine->find("A")->setActive(true);  // already awake: no second awake, no second start
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"update C", "update A", "update A1"}));
}

TEST_F(EngineTest, AnInactiveNodeWakesInsideTheCallThatActivatesIt) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  engine->find("B")->setActive(true);
  EXPECT_EQ(takeTrace(), (Lines{"awake B", "awake B1"}));  // B2 stays inactive and asleep
  // The starts run before the frame's updates, and B then updates in its sibling place between A
  // and C, not at the end.
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"start B", "start B1", "update A", "update A1", "update B", "update B1", "update C"}));
}

TEST_F(EngineTest, ANodeShownAndHiddenBeforeItsFirstFrameStartsOnceWhenShownAgain) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  SceneNode* b = engine->find("B");
  b->setActive(true);
  b->setActive(false);
  // B is hidden during this step, so its start stays pending. The trace is then emptied of the
  // awakes from the first activation.
  engine->step();
  takeTrace();
  b->setActive(true);
  EXPECT_EQ(takeTrace(), Lines{});
  engine->step();
  // The second step would show a start that is wrongly repeated.
  engine->step();
  Lines calls = without(takeTrace(), "update");
  EXPECT_EQ(calls, (Lines{"start B", "start B1"}));
}

TEST_F(EngineTest, ATemplateNodeWakesInsideInstantiateAndStartsAtTheNextStartStep) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  SceneNode* made = engine->instantiate("Prefabs/Probe", engine->find("A"), {1, 2, 3});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), engine->find("A"));
  EXPECT_EQ(made->localPosition(), (Vec3{1, 2, 3}));
  // The path uses the node's name, Made, while the trace uses the probe's own label, T.
  EXPECT_EQ(engine->find("A/Made/Leaf"), made->child(0));
  EXPECT_EQ(takeTrace(), (Lines{"awake T", "awake T1"}));
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"start T", "start T1", "update A", "update A1", "update T", "update T1", "update C"}));
}

TEST_F(EngineTest, ANodeMadeInAnUpdateStartsInTheNextFrameBeforeItsFirstUpdate) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  probe("A")->onUpdate = [&](Probe& p) {
    engine->instantiate("Prefabs/Probe", engine->sceneRoot());
    // Clearing the hook makes it run once; otherwise the next step would instantiate a second copy
    // and change the trace.
    p.onUpdate = nullptr;
  };
  engine->step();
  // The new nodes are awake at once but get neither start nor update in this frame, although they
  // stand after C, which has yet to be updated.
  EXPECT_EQ(takeTrace(), (Lines{"update A", "awake T", "awake T1", "update A1", "update C"}));
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"start T", "start T1", "update A", "update A1", "update C", "update T", "update T1"}));
}

TEST_F(EngineTest, AMissingOrBrokenTemplateGivesNullAndALogLine) {
  loadNow(*engine, "Main");
  EXPECT_EQ(engine->instantiate("Prefabs/Nothing", nullptr), nullptr);
  EXPECT_EQ(takeLog(), Lines{"No node template \"Prefabs/Nothing\""});
  EXPECT_EQ(engine->instantiate("Broken/notjson", nullptr), nullptr);
  // A file that cannot be parsed may log other lines first, so only the last one is compared.
  Lines log = takeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "No node template \"Broken/notjson\"");
  // Neither failed call left a half-built node under the root.
  EXPECT_EQ(engine->sceneRoot()->childCount(), 1u);
}

TEST_F(EngineTest, TemplateReferencesResolveFromTheTemplatesOwnRoot) {
  loadNow(*engine, "Main");
  SceneNode* made = engine->instantiate("Prefabs/Alpha", engine->find("Controller"));
  ASSERT_NE(made, nullptr);
  auto* s = made->get<Sample>();
  ASSERT_NE(s, nullptr);
  // Both references point into the new copy, although it hangs under Controller and not at the
  // scene root.
  EXPECT_EQ(s->self, made);
  EXPECT_EQ(s->below, made->findChild("Leaf"));
}

// [Destroy]

TEST_F(EngineTest, DestroyRemovesTheNodeAtTheEndOfTheFrame) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  // The hook runs inside step(), so it records what it saw here and the checks follow after the
  // frame.
  SceneNode* seenInFrame = nullptr;
  bool destroyedInFrame = false;
  probe("A")->onUpdate = [&](Probe& p) {
    engine->find("C")->destroy();
    seenInFrame = engine->find("C");  // still there until the frame ends
    destroyedInFrame = seenInFrame && seenInFrame->destroyed();
    p.onUpdate = nullptr;
  };
  engine->step();
  EXPECT_NE(seenInFrame, nullptr);
  EXPECT_TRUE(destroyedInFrame);
  EXPECT_EQ(takeTrace(), (Lines{"update A", "update A1", "destroy C"}));  // no update for C after destroy()
  EXPECT_EQ(engine->find("C"), nullptr);
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"update A", "update A1"}));
}

TEST_F(EngineTest, DestroyTakesTheWholeSubtree) {
  // Fault (seen under the sanitizer build): Engine::destroyQueued (Engine.cpp:225-226) detaches A,
  // which frees A1, then reads A1->parent() for A1's own entry in the queue: use after free.
  loadNow(*engine, "Lifecycle");
  engine->step();
  takeTrace();
  SceneNode* a = engine->find("A");
  a->destroy();
  a->child(0)->destroy();  // a child queued too goes once, with its parent
  EXPECT_TRUE(engine->find("A/A1")->destroyed());
  engine->step();
  EXPECT_EQ(takeTrace(), (Lines{"update C", "destroy A", "destroy A1"}));
  EXPECT_EQ(engine->find("A"), nullptr);
  EXPECT_EQ(engine->sceneRoot()->childCount(), 2u);
}

// [Frame order]

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
  loadNow(*engine, "Lifecycle");
  takeTrace();
  // With a frame exactly one fixed step long, the simulation callback runs once and "physics"
  // appears once in the list.
  engine->setClock(std::make_unique<FixedClock>(Engine::kFixedStep));  // one fixed step a frame
  engine->addSimulation([](float) { trace().push_back("physics"); });
  // A delay of 0 here and a duration of 0 for the tween below make both due in this same frame.
  probe("A")->invoke("ping", 0);
  SceneNode* c = engine->find("C");
  engine->tweens().moveLocal(*c, {1, 0, 0}, 0).onComplete([] { trace().push_back("tween C"); });
  // Destroyed before its first frame, A1 gets no start and no update, only its destroy line at the
  // end.
  engine->find("A/A1")->destroy();
  engine->loadScene("Main");
  engine->step();
  Lines calls = takeTrace();
  // The minimum keeps the end iterator inside the vector when fewer than 8 calls were traced, so
  // the comparison fails cleanly.
  Lines head(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 8));
  EXPECT_EQ(head, (Lines{"start A", "start C", "physics", "update A", "update C", "ping A", "tween C", "destroy A1"}));
  // At least ten lines: the eight above, one or more destroys from the old scene, and the awake of
  // the new one. The order among those destroys is left open.
  ASSERT_GT(calls.size(), 9u);
  for (size_t i = 8; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].rfind("destroy ", 0), 0u) << calls[i];
  EXPECT_EQ(calls.back(), "awake main");
  EXPECT_EQ(engine->activeSceneName(), "Main");
}

// [Scenes]

TEST_F(EngineTest, TwoRequestsInOneFrameLeaveTheLastSceneAndDropTheOldScenesWork) {
  loadNow(*engine, "Lifecycle");
  engine->step();
  int done = 0;
  // The tween needs 1 s and the ping below 0.5 s, while a frame lasts 0.125 s, so both are still
  // waiting when the scene changes.
  engine->tweens().moveLocal(*engine->find("A"), {9, 9, 9}, 1).onComplete([&] { ++done; });
  probe("C")->invoke("ping", 0.5f);
  takeTrace();
  engine->loadScene("Loading");
  engine->loadScene("Main");
  EXPECT_EQ(engine->activeSceneName(), "Lifecycle");  // carried out after the frame
  engine->step();
  EXPECT_EQ(engine->activeSceneName(), "Main");
  EXPECT_EQ(engine->activeSceneBuildIndex(), 0);
  // The first request is not skipped: Loading enters the history and its nodes wake before Main
  // replaces it.
  EXPECT_EQ(engine->sceneHistory(), (Lines{"Lifecycle", "Loading", "Main"}));
  EXPECT_EQ(engine->tweens().count(), 0u);
  EXPECT_EQ(engine->scheduler().pending(), 0u);
  Lines calls = without(takeTrace(), "destroy");
  EXPECT_EQ(calls, (Lines{"update A", "update A1", "update C", "awake loading", "awake main"}));
  EXPECT_EQ(engine->find("A"), nullptr);
  // Two seconds outlast both the tween and the ping, so either would have fired by now had it
  // survived the change.
  engine->runFor(2);
  EXPECT_EQ(done, 0);
  for (auto& line : takeTrace()) EXPECT_TRUE(line == "start main" || line == "update main") << line;
}

TEST_F(EngineTest, TheBuildIndexIsThePlaceInTheSceneList) {
  // Before any scene is loaded the index is -1.
  EXPECT_EQ(engine->activeSceneBuildIndex(), -1);
  struct Row {
    const char* scene;
    int index;
  } rows[] = {{"Main", 0}, {"Loading", 1}, {"Lifecycle", 2}, {"Fields", 3}};
  for (const Row& r : rows) {
    loadNow(*engine, r.scene);
    EXPECT_EQ(engine->activeSceneName(), r.scene);
    EXPECT_EQ(engine->activeSceneBuildIndex(), r.index) << r.scene;
  }
}

TEST_F(EngineTest, AnUnknownOrMissingSceneWritesOneLineAndKeepsTheCurrentScene) {
  loadNow(*engine, "Main");
  SceneNode* controller = engine->find("Controller");
  engine->loadScene("Nowhere");
  engine->step();
  EXPECT_EQ(takeLog(), Lines{"Scene \"Nowhere\" cannot be loaded: it is not in the scene list"});
  engine->loadScene("Missing");
  engine->step();
  EXPECT_EQ(takeLog(), Lines{"Scene \"Missing\" cannot be loaded: its file is missing"});
  EXPECT_EQ(engine->activeSceneName(), "Main");
  // The same pointer shows that the scene was left standing, not loaded again.
  EXPECT_EQ(engine->find("Controller"), controller);
  EXPECT_EQ(engine->sceneHistory(), Lines{"Main"});
}

// [Time]

TEST_F(EngineTest, AStallIsClampedToAThirdOfASecond) {
  engine->setClock(std::make_unique<StallClock>());
  engine->step();
  EXPECT_FLOAT_EQ(engine->deltaTime(), static_cast<float>(1.0 / 3.0));
  engine->step();
  // Two clamped frames add up to 2/3 s, so the engine's time follows the clamped step and not the
  // ten seconds the clock reported.
  EXPECT_NEAR(engine->time(), 2.0 / 3.0, 1e-6);
  EXPECT_EQ(engine->frameCount(), 2u);
}

TEST_F(EngineTest, AFixedClockAdvancesByItsStep) {
  // Eight steps of 0.125 s make 1 s, and 0.5 s more takes four, hence 12 frames. The step is a
  // power of two, so the sums are exact.
  engine->runFrames(8);
  EXPECT_FLOAT_EQ(engine->deltaTime(), 0.125f);
  EXPECT_DOUBLE_EQ(engine->time(), 1.0);
  engine->runFor(0.5);
  EXPECT_DOUBLE_EQ(engine->time(), 1.5);
  EXPECT_EQ(engine->frameCount(), 12u);
}

TEST_F(EngineTest, TheEngineGeneratorIsSeededFromTheConfig) {
  EngineConfig config;
  config.seed = 1234;
  Engine seeded(config);
  Random same(1234);
  // The draws must match from the first one, so constructing the engine may not take a number from
  // its generator.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seeded.random().next(), same.next());
}
