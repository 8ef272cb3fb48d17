#include "app/Script.h"

#include <gtest/gtest.h>
#include <vector>

#include "tests/sdl/UiTestSupport.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(APP_FIXTURES) / "content";

// The probe pointer is looked up in the engine, so engine must stay declared before it. Shots only
// have their names recorded here, and no picture is drawn. One engine lives through a whole test,
// so clicks and log lines add up over several play calls.
struct Played : testing::Test {
  std::unique_ptr<Engine> engine = makeUiEngine(kContent, "Play");
  Probe* probe = engine->find("Probe")->get<Probe>();
  std::vector<std::string> shots;
  void play(const char* script) {
    ScriptRunner(*engine, [&](const std::string& name) { shots.push_back(name); }).run(parseScript(script));
  }
};

}  // namespace

TEST(Script, ReadsEveryCommand) {
  auto steps = parseScript(
      "tap Canvas/Gate/contentBtn\n"
      "tap -12.5 40\n"
      "swipe -500 0 500 10 0.25\n"
      "press 1 2\n"
      "release 3 4\n"
      "back\n"
      "wait 1.5\n"
      "shot gate-open_1\n"
      "scene Showcase\n"
      "end\n");
  using Op = ScriptStep::Op;
  const Op ops[] = {Op::Tap, Op::TapAt, Op::Swipe, Op::Press, Op::Release, Op::Back, Op::Wait, Op::Shot, Op::Scene, Op::End};
  // The count must stop the test when it is wrong, because the loop below indexes ops by the step
  // number. Step numbers start at 0 and script lines at 1, hence the i + 1.
  ASSERT_EQ(steps.size(), std::size(ops));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].op, ops[i]) << "line " << i + 1;
    EXPECT_EQ(steps[i].line, int(i) + 1);
  }
  EXPECT_EQ(steps[0].text, "Canvas/Gate/contentBtn");
  EXPECT_EQ(steps[1].from, (Vec2{-12.5f, 40}));
  EXPECT_EQ(steps[2].from, (Vec2{-500, 0}));
  EXPECT_EQ(steps[2].to, (Vec2{500, 10}));
  EXPECT_DOUBLE_EQ(steps[2].seconds, 0.25);
  EXPECT_EQ(steps[4].from, (Vec2{3, 4}));
  EXPECT_DOUBLE_EQ(steps[6].seconds, 1.5);
  EXPECT_EQ(steps[7].text, "gate-open_1");
  EXPECT_EQ(steps[8].text, "Showcase");
}

TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto steps = parseScript("# the gate\n\n   \n\twait 1   # a second\r\nback\n\f\n\v \n \f\v\t\r");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].op, ScriptStep::Op::Wait);
  EXPECT_EQ(steps[0].line, 4);
  EXPECT_EQ(steps[1].op, ScriptStep::Op::Back);
  EXPECT_EQ(steps[1].line, 5);
}

TEST(Script, ABadLineSaysWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"jump 3", "unknown command \"jump\""},  {"tap", "tap wants"},           {"tap 1 two", "tap wants"},
      {"swipe 0 0 1 1", "swipe wants"},         {"swipe 0 0 1 1 -2", "range"}, {"wait", "wait wants"},
      {"wait nan", "wait wants"},               {"wait 1e9", "range"},         {"shot ../../etc/x", "shot wants"},
      {"shot .hidden", "shot wants"},           {"shot a b", "shot wants"},    {"back now", "takes nothing"},
      {"press 1", "press wants"},             {"scene", "scene wants"},      {"scene A B", "scene wants"},
  };
  for (const Case& c : cases) {
    // A bad line still gives exactly one step, whose text holds the message instead of an
    // argument. The cases look for a part of that message, so the rest of its wording may change.
    auto steps = parseScript(c.line);
    ASSERT_EQ(steps.size(), 1u) << c.line;
    EXPECT_EQ(steps[0].op, ScriptStep::Op::Bad) << c.line;
    EXPECT_NE(steps[0].text.find(c.says), std::string::npos) << c.line << ": " << steps[0].text;
  }
}

TEST_F(Played, ASwipeIsOnePointerThatBeginsMovesAndEnds) {
  play("swipe -500 0 500 0 0.1");
  ASSERT_EQ(probe->seen.size(), 8u);  // the press, six moves at 60 frames a second, the release
  EXPECT_EQ(probe->seen.front().phase, TouchPhase::Began);
  EXPECT_EQ(probe->seen.front().position, (Vec2{-500, 0}));
  // Covers the moves only, between the press and the release. Each x must be greater than the one
  // before, so the first move has already left the start at -500 and no move repeats a position.
  for (size_t i = 1; i + 1 < probe->seen.size(); ++i) {
    EXPECT_EQ(probe->seen[i].phase, TouchPhase::Moved) << i;
    EXPECT_GT(probe->seen[i].position.x, probe->seen[i - 1].position.x) << i;
  }
  EXPECT_EQ(probe->seen.back().phase, TouchPhase::Ended);
  EXPECT_EQ(probe->seen.back().position, (Vec2{500, 0}));
  EXPECT_EQ(probe->fire1Down, 1);
  EXPECT_EQ(probe->fire1Up, 1);
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 0) << "a swipe across a button is not a tap on it";
}

TEST_F(Played, ATapIsAPressFrameAndAReleaseFrameAndClicksOnce) {
  uint64_t before = engine->frameCount();
  play("tap Canvas/go");
  EXPECT_EQ(engine->frameCount() - before, 2u);
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 1);
  play("tap Canvas/far");  // turned in the canvas plane: its centre is still its centre
  EXPECT_EQ(countLines(engine->log(), "probe clicked far"), 1);
  // Plain coordinates reach the same button as the path did, which is why the count for go rises
  // to 2.
  play("tap 150 -90");
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 2);
}

TEST_F(Played, AMissingNodeOrABadLineIsOneLogLineAndTheScriptGoesOn) {
  play("tap Canvas/nothing\njump\ntap Canvas/go");
  EXPECT_EQ(countLines(engine->log(), "script line 1: no node \"Canvas/nothing\""), 1);
  EXPECT_EQ(countLines(engine->log(), "script line 2: unknown command \"jump\""), 1);
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 1);
}

TEST_F(Played, BackIsTheEscapeKeyForOneFrame) {
  // The half second after back gives a key that stayed down, or was sent again, the frames to show
  // up as a second escape.
  play("back\nwait 0.5");
  EXPECT_EQ(probe->escapes, 1);
}

TEST_F(Played, PressHoldsThePrimaryPointerUntilRelease) {
  // Press and release are at the same point on the go button, so the long hold still ends in one
  // click, unlike the swipe that crosses it.
  play("press 0 0\nwait 0.5\nrelease 0 0\nwait 0.1");
  EXPECT_EQ(probe->fire1Down, 1);
  EXPECT_EQ(probe->fire1Up, 1);
  EXPECT_EQ(probe->fire1Held, 31);  // the press frame and the 30 frames of the wait
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 1);
}

TEST_F(Played, WaitRunsTheClockAndEndStopsTheScript) {
  double before = engine->time();
  play("wait 2\nshot a\nend\nshot b");
  // The time may be off by one frame. The shot after end must leave no name behind.
  EXPECT_NEAR(engine->time() - before, 2.0, 1.0 / 60.0);
  EXPECT_EQ(shots, std::vector<std::string>{"a"});
}

TEST_F(Played, AFrameFunctionRunsEveryFrameOfTheScriptAndStopsItWhenItSaysSo) {
  // The window's loop in place of the engine's step: a tap and a wait run their frames through it,
  // each telling the loop when the next step is due, so that its idle sleep never holds back the
  // tap's release (the press frame's next step is due at once) nor overruns the wait.
  int frames = 0, limit = 1000;
  std::vector<double> dueIn;  // the next step's time, less the engine's time after the frame's step
  auto runner = [&](const char* script) {
    ScriptRunner(*engine, nullptr, [&](double nextStepAt) {
      engine->step();
      dueIn.push_back(nextStepAt - engine->time());
      return ++frames < limit;
    }).run(parseScript(script));
  };
  double before = engine->time();
  runner("tap Canvas/go\nwait 0.5");
  EXPECT_EQ(frames, 2 + 30);
  EXPECT_NEAR(engine->time() - before, 2.0 / 60.0 + 0.5, 1e-6);
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 1);
  ASSERT_EQ(dueIn.size(), 32u);
  EXPECT_LE(dueIn[0], 0.0);  // the press: its release follows at once
  EXPECT_NEAR(dueIn[2], 0.5 - 1.0 / 60.0, 1e-6);  // the wait's first frame: the rest of the wait
  EXPECT_NEAR(dueIn.back(), 0.0, 1e-6);  // its last
  // Stopped (the window closed) in the middle of a wait: nothing after it runs.
  frames = 0;
  limit = 10;
  runner("wait 1\ntap Canvas/go");
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(countLines(engine->log(), "probe clicked go"), 1);
}

TEST_F(Played, NodeCentreIsTheMiddleOfTheRectangleAsSeen) {
  // This node is turned, so a corner plus half the width and height would miss its middle.
  Vec2 c = nodeCentre(*engine->find("Canvas/far"));
  EXPECT_NEAR(c.x, 800, 1e-3);
  EXPECT_NEAR(c.y, 400, 1e-3);
}
