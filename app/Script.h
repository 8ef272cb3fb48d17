#pragma once
// Scripted runs: a tester's steps, one per line, played into a headless engine on a fixed clock
// (or, given a frame function, into the real window's loop on the wall clock).
//   tap PATH                   press and release at the centre of the node at the scene path
//   tap X Y                    press and release at a canvas point
//   swipe X1 Y1 X2 Y2 SECONDS  press, move there over the seconds, release
//   press X Y / release X Y    hold the pointer down, let it go
//   back                       the back key
//   scene NAME                 switches to the scene of the scene list named NAME (test scenes)
//   wait SECONDS               let the app run
//   shot NAME                  a screenshot (NAME: letters, digits, '-', '_', '.')
//   end                        stop here
// '#' starts a comment; blank lines are ignored. Canvas points are canvas units, origin at the
// centre, y up. A press is one frame and a release the next, so a tap is one action. A bad line
// or a missing node writes one log line and the script goes on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

class Engine;
class SceneNode;

struct ScriptStep {
  enum class Op { Tap, TapAt, Swipe, Press, Release, Back, Scene, Wait, Shot, End, Bad };
  Op op = Op::Bad;
  int line = 0;
  /// The node path of a tap, the name of a shot or a scene, or what is wrong with a bad line.
  std::string text;
  Vec2 from, to;
  double seconds = 0;
};

/// Reads a script; lines that do not parse become Bad steps that say why.
std::vector<ScriptStep> parseScript(std::string_view text);

class ScriptRunner {
 public:
  /// Called for each shot step with its name; draws and writes the screenshot.
  using ShotFn = std::function<void(const std::string& name)>;
  /// Runs one frame in place of engine.step() (the window's loop); false when the run is to stop.
  /// Its argument is the engine time the script's next step is due at (0 after a press, whose
  /// release follows at once): the loop sits idle no longer than that, for the script's input,
  /// unlike a user's, is no event that would wake it.
  using FrameFn = std::function<bool(double nextStepAt)>;
  ScriptRunner(Engine& engine, ShotFn shot, FrameFn frame = {})
      : engine_(engine), shot_(std::move(shot)), frame_(std::move(frame)) {}

  /// Plays the steps in order until the last, an `end` step, or the app quits.
  void run(const std::vector<ScriptStep>& steps);
  /// Plays one step; false when the script is to stop.
  bool play(const ScriptStep& step);

  /// Longest wait or swipe a script may ask for.
  static constexpr double kMaxSeconds = 3600;

 private:
  void frame(double nextStepAt = 0);
  void wait(double seconds);
  void problem(const ScriptStep& step, const std::string& what);
  Engine& engine_;
  ShotFn shot_;
  FrameFn frame_;
  bool stopped_ = false;  // the frame function said so
};

/// The canvas point at the centre of a node's rectangle as drawn (its pivot when it has none).
Vec2 nodeCentre(const SceneNode& node);
