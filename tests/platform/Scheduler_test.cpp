#include "platform/scene/Scheduler.h"

#include <gtest/gtest.h>

#include "tests/platform/PlatformTestSupport.h"

// Scheduled calls by method name through Component::invoke, on the Lifecycle scene's probes.
// The clock steps 0.125 s, so frame k runs at k / 8 seconds.
class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadNow(*engine, "Lifecycle");
    engine->step();
    takeTrace();
  }
  /// Steps one frame and returns the scheduled calls it ran (the probes' per-frame calls left out).
  Lines stepCalls() {
    engine->step();
    Lines calls;
    for (auto& line : takeTrace())
      if (line.rfind("update ", 0) != 0) calls.push_back(line);
    return calls;
  }
};

TEST_F(SchedulerTest, ACallRunsOnceAfterItsDelayAndNotBefore) {
  probe("A")->invoke("ping", 0.5f);  // made at 0.125 s, due at 0.625 s
  for (int frame = 2; frame <= 4; ++frame) EXPECT_EQ(stepCalls(), Lines{}) << "frame " << frame;
  EXPECT_EQ(stepCalls(), Lines{"ping A"});  // frame 5, 0.625 s
  for (int frame = 6; frame <= 12; ++frame) EXPECT_EQ(stepCalls(), Lines{}) << "frame " << frame;
  EXPECT_EQ(engine->scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, ANoDelayCallRunsAtThisFramesScheduledStep) {
  probe("A")->invoke("ping", 0);
  EXPECT_EQ(trace(), Lines{});  // not inside the call
  EXPECT_EQ(stepCalls(), Lines{"ping A"});
}

TEST_F(SchedulerTest, CancelByNameStopsOnlyThatMethodOnThatComponent) {
  probe("A")->invoke("ping", 0.25f);
  probe("A")->invoke("pong", 0.25f);
  probe("A")->invoke("ping", 0.5f);
  probe("C")->invoke("ping", 0.25f);
  probe("A")->cancelInvoke("ping");
  EXPECT_FALSE(engine->scheduler().pending(*probe("A"), "ping"));
  EXPECT_TRUE(engine->scheduler().pending(*probe("A"), "pong"));
  Lines ran;
  for (int i = 0; i < 8; ++i)
    for (auto& line : stepCalls()) ran.push_back(line);
  EXPECT_EQ(ran, (Lines{"pong A", "ping C"}));
}

TEST_F(SchedulerTest, CallsDueTogetherRunInTheOrderMade) {
  probe("C")->invoke("pong", 0.5f);  // due 0.625 s, made first
  probe("A")->invoke("ping", 0.5f);  // due 0.625 s
  EXPECT_EQ(stepCalls(), Lines{});
  probe("A")->invoke("pong", 0.375f);  // made later, also due 0.625 s
  probe("C")->invoke("ping", 0.25f);   // due 0.5 s: earlier, so first
  EXPECT_EQ(stepCalls(), Lines{});
  EXPECT_EQ(stepCalls(), Lines{"ping C"});
  EXPECT_EQ(stepCalls(), (Lines{"pong C", "ping A", "pong A"}));
}

TEST_F(SchedulerTest, OverdueCallsOfOneFrameRunInDueOrder) {
  engine->setClock(std::make_unique<FixedClock>(1.0));
  probe("A")->invoke("ping", 0.3f);   // due 0.425 s
  probe("C")->invoke("pong", 0.25f);  // due 0.375 s; the frame runs at 0.458 s (the step is clamped)
  EXPECT_EQ(stepCalls(), (Lines{"pong C", "ping A"}));
}

TEST_F(SchedulerTest, ADestroyedNodesCallsNeverRun) {
  probe("A")->invoke("ping", 0.5f);
  probe("A/A1")->invoke("ping", 0.5f);  // A1 goes with its parent
  probe("C")->invoke("ping", 0.5f);
  engine->find("A")->destroy();
  engine->runFor(2);
  Lines pings;
  for (auto& line : takeTrace())
    if (line.rfind("ping", 0) == 0) pings.push_back(line);
  EXPECT_EQ(pings, Lines{"ping C"});
  EXPECT_EQ(engine->scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, ANodeDestroyedEarlierInTheDueFrameGetsNoCall) {
  // Fault: Scheduler::runDue runs calls of nodes destroyed earlier in the same frame; their
  // per-frame calls are already skipped (Engine::runUpdates), their scheduled calls are not.
  probe("C")->invoke("ping", 0.125f);  // due next frame
  probe("A")->onUpdate = [&](Probe& p) {
    engine->find("C")->destroy();  // A updates before C in that frame
    p.onUpdate = nullptr;
  };
  EXPECT_EQ(stepCalls(), Lines{"destroy C"});
}

TEST_F(SchedulerTest, AnUnknownMethodWritesOneLogLine) {
  probe("A")->invoke("nope", 0);
  engine->step();
  EXPECT_EQ(takeLog(), Lines{"Probe has no method \"nope\""});
}

TEST_F(SchedulerTest, ACallThatSchedulesItselfWithNoDelayRunsOncePerFrame) {
  // Fault: Scheduler::runDue also runs calls made while it runs, so a method that schedules
  // itself again with no delay never lets the frame end (Probe::again stops at 1000 runs).
  probe("A")->invoke("again", 0);
  EXPECT_EQ(stepCalls().size(), 1u);
  EXPECT_EQ(stepCalls().size(), 1u);
}

TEST_F(SchedulerTest, ASceneSwitchDropsPendingCalls) {
  probe("A")->invoke("ping", 0.25f);
  loadNow(*engine, "Main");
  EXPECT_EQ(engine->scheduler().pending(), 0u);
  engine->runFor(1);
  for (auto& line : takeTrace()) EXPECT_NE(line, "ping A");
}
