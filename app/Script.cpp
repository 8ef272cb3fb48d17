/*
 * Reads a text script into steps and plays them against the engine as pointer, key and scene
 * input. A line that can't be read does not fail the parse: it becomes a Bad step, logged when its
 * turn comes, and the run goes on. ScriptRunner feeds input first and then advances a frame so the
 * engine can act on it. A quit request, a refused frame or an end step stops the run.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "core/NumberText.h"
#include "platform/widgets/UiEvents.h"

// [SECTION] Parsing

static bool number(const std::string& word, double& out) {
  auto n = parseDecimalNumber(word);
  if (n) out = *n;
  return n.has_value();
}

// A slash and a leading dot are refused, so the name stays a plain file name and can't be "..".
static bool goodShotName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

static ScriptStep parseLine(const std::string& line, int number_) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  ScriptStep s;
  s.line = number_;
  auto bad = [&](std::string why) {
    s.op = ScriptStep::Op::Bad;
    s.text = std::move(why);
    return s;
  };
  std::vector<double> n;
  // Refills n from the word at index from onwards; callers check the word count first, so the
  // indexes they use exist.
  auto numbers = [&](size_t from) {
    n.clear();
    for (size_t i = from; i < w.size(); ++i) {
      double d;
      if (!number(w[i], d)) return false;
      n.push_back(d);
    }
    return true;
  };
  if (w.empty()) return bad("a line of spaces only");  // parseScript skips these; never read w[0] of nothing
  const std::string& cmd = w[0];
  size_t args = w.size() - 1;
  if (cmd == "tap") {
    // A single word is taken as a node path even when it reads as a number: tap 5 looks for the
    // node "5".
    if (args == 1) {
      s.op = ScriptStep::Op::Tap;
      s.text = w[1];
      return s;
    }
    if (args == 2 && numbers(1)) {
      s.op = ScriptStep::Op::TapAt;
      s.from = {float(n[0]), float(n[1])};
      return s;
    }
    return bad("tap wants a node path or a canvas point X Y");
  }
  if (cmd == "swipe") {
    if (args != 5 || !numbers(1)) return bad("swipe wants X1 Y1 X2 Y2 SECONDS");
    if (n[4] < 0 || n[4] > ScriptRunner::kMaxSeconds) return bad("swipe seconds out of range");
    s.op = ScriptStep::Op::Swipe;
    s.from = {float(n[0]), float(n[1])};
    s.to = {float(n[2]), float(n[3])};
    s.seconds = n[4];
    return s;
  }
  if (cmd == "press" || cmd == "release") {
    if (args != 2 || !numbers(1)) return bad(cmd + " wants a canvas point X Y");
    s.op = cmd == "press" ? ScriptStep::Op::Press : ScriptStep::Op::Release;
    s.from = {float(n[0]), float(n[1])};
    return s;
  }
  if (cmd == "wait") {
    if (args != 1 || !numbers(1)) return bad("wait wants a number of seconds");
    if (n[0] < 0 || n[0] > ScriptRunner::kMaxSeconds) return bad("wait seconds out of range");
    s.op = ScriptStep::Op::Wait;
    s.seconds = n[0];
    return s;
  }
  if (cmd == "shot") {
    if (args != 1 || !goodShotName(w[1])) return bad("shot wants one name of letters, digits, '-', '_' or '.'");
    s.op = ScriptStep::Op::Shot;
    s.text = w[1];
    return s;
  }
  if (cmd == "scene") {
    if (args != 1) return bad("scene wants one scene name");
    s.op = ScriptStep::Op::Scene;
    s.text = w[1];
    return s;
  }
  if ((cmd == "back" || cmd == "end") && args == 0) {
    s.op = cmd == "back" ? ScriptStep::Op::Back : ScriptStep::Op::End;
    return s;
  }
  if (cmd == "back" || cmd == "end") return bad(cmd + " takes nothing after it");
  return bad("unknown command \"" + cmd + "\"");
}

std::vector<ScriptStep> parseScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  int number_ = 0;
  size_t start = 0;
  // start may equal the size: text ending in a newline gives one last empty line, which is skipped
  // below before the break ends the loop.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    // Blank and comment lines count too, so logged numbers match the script's own lines.
    ++number_;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // The same blanks as the word splitter's (form feed and vertical tab too), so no line reaches
    // parseLine without a word.
    if (line.find_first_not_of(" \t\r\f\v") != std::string::npos) steps.push_back(parseLine(line, number_));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return steps;
}

// [SECTION] Playing

Vec2 nodeCentre(const SceneNode& node) {
  Vec2 q[4];
  // The mean of the corners is the middle of a turned rectangle too. Without a quad the node's
  // screen point serves, and failing that a tap lands at (0, 0).
  if (worldQuad(node, q)) return (q[0] + q[1] + q[2] + q[3]) * 0.25f;
  Vec2 p;
  return screenPoint(node, p) ? p : Vec2{};
}

// With no frame_ callback the engine steps directly. A callback's false sets stopped_, after which
// it is not called again.
void ScriptRunner::frame(double nextStepAt) {
  if (!frame_) engine_.step();
  else if (!stopped_ && !frame_(nextStepAt)) stopped_ = true;
}

void ScriptRunner::wait(double seconds) {
  if (!frame_) return engine_.runFor(seconds);
  // The tiny allowance absorbs rounding in summed frame times: after a wait of 1 s from 0, a clock
  // at 0.9999999999 counts as done, where a bare comparison would run one more frame.
  double end = engine_.time() + seconds - 1e-9;
  while (engine_.time() < end && !engine_.quitRequested() && !stopped_) frame(end);
}

void ScriptRunner::problem(const ScriptStep& step, const std::string& what) {
  engine_.log().write("script line " + std::to_string(step.line) + ": " + what);
}

// Returns false only for End; a Bad step or a missing node is logged and the script goes on.
bool ScriptRunner::play(const ScriptStep& s) {
  Input& in = engine_.input();
  switch (s.op) {
    case ScriptStep::Op::Bad:
      problem(s, s.text);
      return true;
    case ScriptStep::Op::End:
      return false;
    case ScriptStep::Op::Tap:
    case ScriptStep::Op::TapAt: {
      Vec2 at = s.from;
      if (s.op == ScriptStep::Op::Tap) {
        SceneNode* node = engine_.find(s.text);
        if (!node) {
          problem(s, "no node \"" + s.text + "\"");
          return true;
        }
        at = nodeCentre(*node);
      }
      in.pointerDown(0, at);
      frame();
      in.pointerUp(0, at);
      frame();
      return true;
    }
    case ScriptStep::Op::Swipe: {
      in.pointerDown(0, s.from);
      frame();
      // Moves over the seconds at the engine's frame step, one move a frame, then the release.
      double stepSeconds = engine_.deltaTime() > 0 ? engine_.deltaTime() : 1.0 / 60.0;
      // At 60 frames a second, 0.5 s gives 30 moves; 0 s still gives one, which goes straight to
      // s.to.
      int moves = std::max(1, int(std::lround(s.seconds / stepSeconds)));
      for (int i = 1; i <= moves && !engine_.quitRequested() && !stopped_; ++i) {
        float t = float(i) / float(moves);
        in.pointerMove(0, s.from + (s.to - s.from) * t);
        frame();
      }
      // Sent even when the loop broke off early, so the pointer isn't left down.
      in.pointerUp(0, s.to);
      frame();
      return true;
    }
    case ScriptStep::Op::Press:
      // No release follows here, so the pointer stays down into the next steps: press, wait,
      // release makes a hold.
      in.pointerDown(0, s.from);
      frame();
      return true;
    case ScriptStep::Op::Release:
      in.pointerUp(0, s.from);
      frame();
      return true;
    case ScriptStep::Op::Back:
      in.keyDown(Key::Escape);
      frame();
      return true;
    case ScriptStep::Op::Scene:
      // Carried out at the end of the frame, as every scene request; a name off the list is logged.
      engine_.loadScene(s.text);
      frame();
      return true;
    case ScriptStep::Op::Wait:
      wait(s.seconds);
      return true;
    case ScriptStep::Op::Shot:
      // Without a shot_ callback the step does nothing, and the runner advances no frame for it.
      if (shot_) shot_(s.text);
      return true;
  }
  return true;
}

void ScriptRunner::run(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& s : steps) {
    if (engine_.quitRequested() || stopped_ || !play(s)) break;
  }
}
