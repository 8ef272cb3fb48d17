#include "app/AppRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <thread>

#include "app/AppComponents.h"
#include "app/ContentCheck.h"
#include "app/SceneFrame.h"
#include "app/FrameBeat.h"
#include "core/BookInfo.h"
#include "core/ExitGate.h"
#include "platform/draw/CanvasView.h"
#include "platform/io/ContentFiles.h"
#include "platform/scene/Engine.h"
#include "platform/io/FileText.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/sdl/Offscreen.h"
#include "app/Script.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WindowShots.h"
#include "app/Tour.h"
#include "platform/media/MediaSystem.h"

namespace fs = std::filesystem;

// [SECTION] Log output

LogOutput::~LogOutput() {
  for (std::FILE* f : files_) std::fclose(f);
}

bool LogOutput::addFile(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::FILE* f = std::fopen(file.string().c_str(), "w");
  if (!f) return false;
  files_.push_back(f);
  return true;
}

void LogOutput::write(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
  for (std::FILE* f : files_) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fflush(f);  // a reader (a test, a tail -f) sees each line as it happens
  }
}

// [SECTION] Start

std::vector<fs::path> appFontFiles(const ContentFiles& content) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (auto font = content.resolve("fonts/ComicNeue-Bold.otf")) files.push_back(fs::canonical(*font, ec));
  if (ec) files.clear();
  files.insert(files.end(), {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  return files;
}

std::vector<fs::path> appFontFiles(const fs::path& content) {
  Log log;
  log.setSink([](const std::string& line) { debugLog(line); });
  return appFontFiles(ContentFiles(content, log));
}

std::unique_ptr<Engine> startApp(const RunOptions& o, std::unique_ptr<Clock> clock, LogOutput* out, bool soundDevice) {
  BookInfo::resetState();
  if (o.grownUpGate) ExitGate::setEnabled(*o.grownUpGate);
  EngineConfig config;
  config.contentDir = o.content;
  config.seed = o.seed;
  auto engine = std::make_unique<Engine>(config, std::move(clock));
  installPlatform(*engine);
  engine->setPixelsPerUnit(CanvasView{config.screenSize, {float(o.windowWidth), float(o.windowHeight)}}.scale());
  if (out) engine->log().setSink([out](const std::string& line) { out->write(line); });
  registerAppComponents(engine->registry());
  MediaSystem::install(*engine, soundDevice ? AudioMode::Device : AudioMode::Clock);
  // A scene off the list is refused with a log line by the engine; the app then starts in the first.
  engine->loadScene(o.scene.empty() ? config.buildScenes.front() : o.scene);
  engine->applySceneRequests();
  if (!engine->sceneRoot()) {
    engine->loadScene(config.buildScenes.front());
    engine->applySceneRequests();
  }
  return engine;
}

// [SECTION] Ways to run

static int runHeadless(const RunOptions& o, LogOutput& out, std::unique_ptr<Engine> engine = nullptr) {
  if (!engine) engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), &out);
  if (o.frames) engine->runFrames(*o.frames);
  else engine->runFor(o.seconds.value_or(3.0));
  return 0;
}

// With BOOKPAL_PRESENT_TIMES=FILE set, the window writes the steady-clock time of each present
// there, one line each, in seconds (bench/video_compare.py counts presents over a span with it).
// With BOOKPAL_FRAME_TIMES=FILE set, it writes a line for each frame it steps: the engine time (the
// time a script's waits count), the milliseconds the step and its drawing took, and 1 when it was
// presented (bench/scene_compare.py finds the longest frame after a tap with it).
class PresentRecord {
 public:
  PresentRecord() {
    if (const char* f = std::getenv("BOOKPAL_PRESENT_TIMES"); f && *f) file_ = std::fopen(f, "w");
    if (const char* f = std::getenv("BOOKPAL_FRAME_TIMES"); f && *f) frames_ = std::fopen(f, "w");
  }
  ~PresentRecord() {
    if (file_) std::fclose(file_);
    if (frames_) std::fclose(frames_);
  }
  void frame(double engineTime, std::chrono::steady_clock::time_point start, bool shown) {
    if (!frames_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(frames_, "%.4f %.3f %d\n", engineTime, ms, shown ? 1 : 0);
  }
  void note() {
    if (!file_) return;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(file_, "%.6f\n", std::chrono::duration<double>(now).count());
  }

 private:
  std::FILE* file_ = nullptr;
  std::FILE* frames_ = nullptr;
};

// The window's loop, one frame per call of frame(); false once the window closes or the run is over.
class WindowLoop {
 public:
  WindowLoop(const RunOptions& o, Engine& engine, SdlWindow& window)
      : o_(o), engine_(engine), window_(window), canvas_(engine.config().screenSize), holds_(!window.hasVsync()) {}

  // `nextStepAt`: the engine time a live script's next step is due at, which no idle sleep passes.
  bool frame(double nextStepAt = std::numeric_limits<double>::infinity()) {
    if (engine_.quitRequested()) return false;
    beat_.begin(FrameBeat::Clock::now());
    if (!window_.pumpEvents(engine_.input(), canvas_)) return false;
    engine_.setPixelsPerUnit(window_.inputView(canvas_).scale());
    // In the background the app stands still: no frames, video and sound held where they are.
    // Coming back, a fresh clock starts, so the time away is no frame step either.
    if (window_.inBackground() != away_) {
      away_ = window_.inBackground();
      MediaSystem::of(engine_).setBackground(away_);
      if (!away_) engine_.setClock(std::make_unique<WallClock>());
    }
    if (away_) {
      window_.waitEvents(100);
      return true;
    }
    const auto stepStart = std::chrono::steady_clock::now();
    engine_.step();
    const bool shown = showFrame(stepStart);
    ++frames_;
    if ((o_.frames && frames_ >= *o_.frames) || (o_.seconds && engine_.time() >= *o_.seconds)) return false;
    // The sound output opens after the first picture is up: probing the sound systems takes a
    // while and the first frame does not wait for it.
    if (frames_ == 1) MediaSystem::of(engine_).device();
    // Standing still, the loop sleeps until an event, the next scheduled call or the time running
    // work asked for (a video's next picture) or a live script's next step, and wakes no sooner
    // than the frame's slot ends.
    const double idle = std::min(shown ? engine_.idleFor() : engine_.dueIn(), nextStepAt - engine_.time());
    if (idle > 0) {
      auto slotLeft = std::chrono::duration<double>(beat_.slotEnd() - std::chrono::steady_clock::now()).count();
      window_.waitEvents(std::max(1, static_cast<int>(std::ceil(std::max(idle, slotLeft) * 1000))));
      return true;
    }
    std::this_thread::sleep_until(beat_.slotEnd());
    return true;
  }

 private:
  // Draws the stepped frame and shows it at the end of its slot; false when nothing was shown.
  // A frame that changed nothing shown is not drawn (Engine's [Redraw]), nor is one whose changes
  // are all out of sight. While something moves out of sight soon after the window last showed
  // something new (the next cube drifting in from outside the view), the window still shows a
  // frame on every beat, the same picture again, and the next frame follows on the beat: a longer
  // sleep would make what comes into view jump. Motion that stays out of sight longer (behind the
  // game's gate), or lies under a picture covering the output (the menu under the video screen),
  // lets the loop sleep as on a still screen.
  bool showFrame(std::chrono::steady_clock::time_point stepStart) {
    const bool redraw = window_.takeRedraw();
    bool drawn = false, same = false;
    if (engine_.frameChanged() || redraw) {
      const CanvasView view = writeSceneFrame(window_.ui(), engine_.sceneRoot(), canvas_, list_);
      drawn = window_.draw(list_, view, redraw);
      same = !drawn && engine_.frameGoesOn() && beat_.keepsUnseen(std::chrono::steady_clock::now()) &&
             !window_.ui().hidesItems(list_);
      if (same) window_.drawSame(list_, view);
    }
    presents_.frame(engine_.time(), stepStart, drawn || same);  // the step and its drawing, not the wait for the slot
    if (!drawn && !same) return false;
    if (holds_ && beat_.onBeat()) std::this_thread::sleep_until(beat_.slotEnd());  // the software renderer has no vsync
    window_.show();
    beat_.shown(std::chrono::steady_clock::now(), drawn);
    presents_.note();
    return true;
  }

  const RunOptions& o_;
  Engine& engine_;
  SdlWindow& window_;
  Vec2 canvas_;
  DrawList list_;  // the frame the app writes and the window draws, kept so its storage is reused
  const bool holds_;  // the window shows a frame at its slot's end, having no vsync to wait for it
  FrameBeat beat_;
  PresentRecord presents_;
  bool away_ = false;
  int frames_ = 0;
};

static std::optional<std::vector<ScriptStep>> readScript(const RunOptions& o, Engine& engine) {
  auto text = readWholeFile(o.script);
  if (!text) {
    engine.log().write("script \"" + o.script.string() + "\" cannot be read");
    return std::nullopt;
  }
  return parseScript(*text);
}

// The window the options ask for, on the render path this machine and BOOKPAL_RENDERER choose.
static WindowConfig windowConfig(const RunOptions& o) {
  WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = !o.windowGiven && !hasDisplay();
  wc.path = chooseRenderPath();
  return wc;
}

static int runWindow(const RunOptions& o, LogOutput& out) {
  // A window plays through the sound device (silently, with time running, when there is none);
  // headless runs keep the engine-clock output that makes them repeatable.
  auto engine = startApp(o, std::make_unique<WallClock>(), &out, /*soundDevice=*/true);
  std::optional<std::vector<ScriptStep>> script;
  if (!o.script.empty() && !(script = readScript(o, *engine))) return 1;
  std::string error;
  auto window = SdlWindow::open(windowConfig(o), appFontFiles(engine->content()), error);
  if (!window) {
    // Nothing to show on: a run that looks fine but shows nothing would hide that, so say what
    // runs without a display instead and fail.
    std::fprintf(stderr,
                 "bookpal: no window opens here (%s).\n"
                 "Without a display, run bookpal --headless (the engine on a fixed clock), bookpal --tour DIR\n"
                 "(screenshots of every screen) or bookpal --script FILE.\n",
                 error.c_str());
    return 1;
  }
  // Videos decode straight into the byte order the window's drawing takes as it is.
  MediaSystem::of(*engine).setPixelOrder(window->ui().videoPixelOrder());
  WindowLoop loop(o, *engine, *window);
  if (script) {
    // A live script: its steps are played into the window's own frames; no screenshots.
    ScriptRunner runner(*engine, nullptr, [&](double nextStepAt) { return loop.frame(nextStepAt); });
    runner.run(*script);
    return 0;
  }
  while (loop.frame()) {
  }
  return 0;
}

static int runScript(const RunOptions& o, LogOutput& out) {
  auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), &out);
  auto script = readScript(o, *engine);
  if (!script) return 1;
  std::unique_ptr<Offscreen> screen;
  std::string stem = o.script.stem().string();
  ScriptRunner runner(*engine, [&](const std::string& name) {
    if (!screen) {
      std::error_code ec;
      fs::create_directories(o.shots, ec);
      screen = std::make_unique<Offscreen>(o.windowWidth, o.windowHeight, appFontFiles(engine->content()));
      if (screen->ok()) screen->ui().setPartialRedraw(true);
    }
    drawSceneFrame(*screen, engine->sceneRoot(), engine->config().screenSize);
    screen->savePng(o.shots / (stem + "-" + name + ".png"));
  });
  runner.run(*script);
  return 0;
}

static int runTourMode(const RunOptions& o, LogOutput& out) {
  std::error_code ec;
  fs::create_directories(o.tour, ec);
  out.addFile(o.tour / "log.txt");
  fs::path scripts = o.content / "tour";
  Log fontLog;
  fontLog.setSink([&out](const std::string& line) { out.write(line); });
  std::vector<fs::path> fonts = appFontFiles(ContentFiles(o.content, fontLog));
  std::unique_ptr<ShotScreen> screen;
  if (o.inWindow) {
    std::string error;
    auto shown = std::make_unique<WindowShots>(windowConfig(o), std::move(fonts), error);
    if (!shown->ok()) {
      std::fprintf(stderr, "bookpal: the tour's window does not open (%s)\n", error.c_str());
      return 1;
    }
    out.write(std::string("tour: in a window, drawn by SDL's ") + shown->window()->rendererName() + " renderer");
    screen = std::move(shown);
  } else {
    screen = std::make_unique<Offscreen>(o.windowWidth, o.windowHeight, std::move(fonts));
  }
  TourResult r = runTour(scripts, o.tour, [&] { return startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), &out); },
                         *screen, [&](const std::string& line) { out.write(line); });
  if (r.scripts == 0) out.write("tour: no scripts in " + scripts.string());
  out.write("tour: " + std::to_string(r.shots.size()) + " screenshots and the log (log.txt) are in " + o.tour.string());
  return 0;
}

int runApp(const RunOptions& o) {
  LogOutput out;
  if (!o.log.empty() && !out.addFile(o.log)) out.write("the log file \"" + o.log.string() + "\" cannot be written");
  switch (chooseRunMode(o)) {
    case RunMode::Tour: return runTourMode(o, out);
    case RunMode::Script: return runScript(o, out);
    case RunMode::Headless: return runHeadless(o, out);
    case RunMode::Window:
    case RunMode::LiveScript: return runWindow(o, out);
    case RunMode::Check: {
      auto r = checkContent(o.content, o.book.value_or(BOOKPAL_BOOK), [&out](const std::string& line) { out.write(line); });
      return r.faults == 0 && (!o.strict || r.warnings == 0) ? 0 : 1;
    }
  }
  return 0;
}
