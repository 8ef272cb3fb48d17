#pragma once
// The engine: owns the clock, the random generator, the log, the input, the resource store, the
// component registry and the live scene with its tweens and scheduled calls, and runs one frame
// in a fixed order (what routes input to widgets, draws or plays sound is installed from above):
//   1 input and widget events   2 start calls   3 physics   4 per-frame calls   5 scheduled calls
//   6 tweens   7 destroyed nodes go away   8 scene switch requests   then layout, ready to draw.
// Scene requests are carried out after the frame, in the order made, each replacing the scene
// before it; only class-wide state survives a switch. One engine runs at a time: current() is the
// newest engine still alive.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/io/ResourceStore.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Tweens.h"

struct EngineConfig {
  /// Holds scenes/, resources/ (the store's root) and media/ (the media folder).
  std::filesystem::path contentDir;
  /// The scene list in build order; the app starts in the first. The last two are test scenes that
  /// no menu leads to: the effect showcase and a tower of word cubes (bookpal --scene NAME).
  std::vector<std::string> buildScenes{"Main", "Loading", "Game1", "Game2", "Showcase", "Tower"};
  /// The screen as the app sees it, in canvas units.
  Vec2 screenSize{2560, 1600};
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineConfig config, std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* currentOrNull();
  static Engine& current();

  Log& log() { return log_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Tweens& tweens() { return tweens_; }
  Scheduler& scheduler() { return scheduler_; }
  ResourceStore& resources() { return resources_; }
  /// The confined lookup of the whole content folder (scenes, media, fonts).
  const ContentFiles& content() const { return content_; }
  ComponentRegistry& registry() { return registry_; }
  const EngineConfig& config() const { return config_; }
  /// The read-only folder of media files; video URLs are this path followed by a relative path.
  std::string mediaFolder() const;

  // [Time]
  double time() const { return time_; }
  float deltaTime() const { return delta_; }
  uint64_t frameCount() const { return frame_; }
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  /// Longest frame step; a stall beyond it is clamped so timers and physics do not jump.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  // [Screen]
  int screenWidth() const { return static_cast<int>(config_.screenSize.x); }
  int screenHeight() const { return static_cast<int>(config_.screenSize.y); }
  /// Window pixels per canvas unit where the scene is shown (1 until the app says). Work that
  /// skips frames which would show nothing new measures "too small to show" with it.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float k) { pixelsPerUnit_ = k > 0 && k < 1e6f ? k : 1; }

  // [Scenes]
  /// Requests a switch to the scene of this name, carried out after the current frame.
  void loadScene(std::string_view name);
  /// Carries out the pending scene requests now (start-up, tests). Inside a frame it does nothing:
  /// the frame's step 8 carries them out, so no component frees its own scene under its feet.
  void applySceneRequests();
  const std::string& activeSceneName() const { return sceneName_; }
  /// Position of the active scene in the scene list, -1 when none is loaded.
  int activeSceneBuildIndex() const;
  /// Every scene loaded so far, in order (for tests and the log).
  const std::vector<std::string>& sceneHistory() const { return history_; }
  SceneNode* sceneRoot() { return root_.get(); }
  /// Node by slash-separated path from the scene root.
  SceneNode* find(std::string_view path);
  /// Makes a node from the node template `path` under `parent`; null (one log line) when missing.
  SceneNode* instantiate(std::string_view path, SceneNode* parent, Vec3 position = {}, Quat rotation = {});
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // [Frames]
  void step();
  void runFrames(int frames);
  /// Steps until at least `seconds` of frame time have passed.
  void runFor(double seconds);
  /// Places laid-out widgets (rows, scroll views, sliders); step() ends with it.
  void layout();

  // [Redraw]
  // A frame is drawn and presented only when what is shown may have changed: input, a start
  // call, a scheduled call, a running tween, a physics step, a destroyed node, a scene switch, a
  // node moved, shown, hidden or reordered, a new video picture, or a component that says so
  // (markChanged). Work that runs on the frame clock without changing the picture (a sound
  // streaming, a video decoding) asks only for the next frame to follow soon (keepRunning), or
  // within some seconds (a playing video: until its next picture is due).
  // Marks made between two steps count for the next one.
  // After a drawn frame the next one follows at once (whatever moved in a per-frame call may move
  // again), unless every change of the frame was one-off: made with markChangedOnce (a new video
  // picture, whose maker has asked with keepRunning(within) for the step of the next one) or by
  // the layout pass (which places widgets from what the frame changed, so it goes on only when
  // that does). Then the loop sleeps until dueIn().
  void markChanged() {
    changed_ = true;
    if (!layingOut_) goesOn_ = true;
  }
  void markChangedOnce() { changed_ = true; }
  void keepRunning(double within = 0) { runWithin_ = std::min(runWithin_, std::max(within, 0.0)); }
  /// Added to a wake asked for the moment a step falls due (keepRunning(within + kWakeSlack)), so
  /// that the frame's step, a float, is not a hair short of it.
  static constexpr double kWakeSlack = 0.0005;
  /// The last step changed what is shown: draw and present it.
  bool frameChanged() const { return frameChanged_; }
  /// The last step's changes may go on in the next (something moves on the frame clock, seen or not).
  bool frameGoesOn() const { return frameGoesOn_; }
  /// Seconds until the next step has anything to do: 0 after a changed frame whose changes may go
  /// on, else dueIn().
  double idleFor() const;
  /// The same not counting the last step's change (a window that found nothing it shows changed):
  /// 0 while something runs on the frame clock, else until the next scheduled call or the time the
  /// running work asked for, at most kMaxDelta (a longer sleep would be clamped out of the engine's time).
  double dueIn() const;

  // [Destroyed nodes]
  // Everything that keeps per-node state (scheduled calls, tweens, widget events, the start
  // queue, contacts; physics bodies, particle emitters) forgets the nodes that go away through one
  // list of cleanups. At step 7 every onDestroy of the frame's destroyed nodes runs first, then
  // each cleanup in the order added with the whole set (each queued node and its subtree), then
  // the nodes are freed. A scene switch frees everything at once and needs no cleanups.
  using NodeSet = std::unordered_set<SceneNode*>;
  using NodeCleanup = std::function<void(const NodeSet& gone)>;
  using NodeCleanupHandle = uint64_t;
  enum class Lifetime { Scene, Engine };
  /// Adds a cleanup; a Scene one (a physics world's, say) goes with the live scene, as simulation
  /// steps do; an Engine one stays until the engine goes. The handle removes it earlier.
  NodeCleanupHandle addNodeCleanup(NodeCleanup cleanup, Lifetime lifetime = Lifetime::Scene);
  void removeNodeCleanup(NodeCleanupHandle handle);

  // [Input routes]
  // What turns the frame's input into calls on components (the widgets' pointer routing) is
  // installed from above: `route` runs at frame step 1, after the input has taken its events, in
  // the order added; `sceneEnds` when the live scene goes, so that it holds no component of it.
  using InputRouteHandle = uint64_t;
  InputRouteHandle addInputRoute(std::function<void()> route, std::function<void()> sceneEnds);
  void removeInputRoute(InputRouteHandle handle);

  // [Simulation]
  // Physics worlds register a step function. The engine runs every registered step at a fixed
  // kFixedStep from an accumulator fed by the clamped frame delta (frame step 3), at most
  // kMaxSimulationSteps times a frame; a backlog beyond that is dropped, not caught up later.
  // Contacts that a world reports during its step are delivered to onContact of both nodes right
  // after that fixed step, in the order reported; a contact with a node destroyed earlier in the
  // frame is dropped. A scene switch and teardown remove every step, so no world outlives its
  // scene.
  static constexpr double kFixedStep = 1.0 / 60.0;
  static constexpr int kMaxSimulationSteps = 8;
  using SimulationHandle = uint64_t;
  /// Adds a fixed-step function of the live scene; the handle removes it again.
  SimulationHandle addSimulation(std::function<void(float)> stepFn);
  void removeSimulation(SimulationHandle handle);
  /// Records a contact that began between `a` and `b`; it is delivered after the current fixed
  /// step, or after the next one when reported outside a step.
  void reportContact(SceneNode& a, SceneNode& b);
  /// Fixed steps run so far in this scene (tests).
  uint64_t simulationSteps() const { return simSteps_; }

  /// An object of type T that lives as long as the live scene (physics worlds, effect pools):
  /// made from T(Engine&) on first use, destroyed at the scene switch after every component's
  /// onDestroy, newest first.
  template <class T>
  T& sceneObject() {
    return objectIn<T>(sceneObjects_);
  }
  template <class T>
  T* findSceneObject() {
    return findIn<T>(sceneObjects_);
  }
  /// An object of type T that lives as long as the engine (the media system: the sound device
  /// and the clip cache, beside the resource store): made from T(Engine&) on first use unless
  /// set before, destroyed when the engine goes, after its last scene, newest first.
  template <class T>
  T& engineObject() {
    return objectIn<T>(engineObjects_);
  }
  /// Makes the engine's T the given one (the app chooses its sound output before the first scene
  /// plays anything); one made before is destroyed.
  template <class T>
  T& setEngineObject(std::shared_ptr<T> object) {
    T& ref = *object;
    std::erase_if(engineObjects_, [](auto& entry) { return entry.first == &typeid(T); });
    engineObjects_.emplace_back(&typeid(T), std::move(object));
    return ref;
  }

  /// The parsed JSON of the node template at `path` (an nlohmann::json), cached; null when missing.
  const void* templateJson(std::string_view path);

  // [Used by SceneNode]
  void wake(SceneNode& node);
  void wakeComponent(Component& component);
  void queueDestroy(SceneNode& node);

 private:
  void switchTo(const std::string& name);
  void switchScenes();
  void teardown();
  void runStarts();
  void runUpdates();
  void destroyQueued();
  void runSimulation();
  void deliverContacts();

  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  Log log_;
  Random random_;
  Input input_;
  Tweens tweens_;
  Scheduler scheduler_;
  ResourceStore resources_;
  ContentFiles content_;
  ComponentRegistry registry_;
  struct InputRoute {
    InputRouteHandle handle;
    std::function<void()> route;
    std::function<void()> sceneEnds;
  };
  std::vector<InputRoute> inputRoutes_;
  struct Simulation {
    SimulationHandle handle;
    std::function<void(float)> step;
  };
  std::vector<Simulation> simulations_;
  struct Cleanup {
    NodeCleanupHandle handle;
    NodeCleanup run;
    Lifetime lifetime;
  };
  std::vector<Cleanup> cleanups_;
  uint64_t nextHandle_ = 1;  // simulation steps and cleanups, never reused
  double simAccumulator_ = 0;
  uint64_t simSteps_ = 0;
  std::vector<std::pair<SceneNode*, SceneNode*>> contacts_;
  // Objects by type (scene objects, engine objects): a few entries, searched in order.
  using Objects = std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>>;
  template <class T>
  static T* findIn(Objects& list) {
    for (auto& [type, object] : list)
      if (type == &typeid(T)) return static_cast<T*>(object.get());
    return nullptr;
  }
  template <class T>
  T& objectIn(Objects& list) {
    if (T* found = findIn<T>(list)) return *found;
    auto made = std::make_shared<T>(*this);
    T& ref = *made;
    list.emplace_back(&typeid(T), std::move(made));
    return ref;
  }
  static void releaseNewestFirst(Objects& list);
  Objects sceneObjects_;
  Objects engineObjects_;

  std::unique_ptr<SceneNode> root_;
  std::string sceneName_;
  std::vector<std::string> history_;
  std::vector<std::string> requests_;
  std::vector<Component*> pendingStart_;
  std::vector<SceneNode*> destroyQueue_;
  std::vector<Component*> updateList_;
  std::map<std::string, std::shared_ptr<void>, std::less<>> templates_;

  double time_ = 0;
  float delta_ = 0;
  float pixelsPerUnit_ = 1;
  uint64_t frame_ = 0;
  bool quit_ = false;
  bool stepping_ = false;
  bool changed_ = true;  // the first frame is always drawn
  bool goesOn_ = true;   // a change that may go on in the next frame (not one-off)
  bool layingOut_ = false;
  bool frameGoesOn_ = false;
  double runWithin_ = kNotRunning;    // keepRunning's earliest wish this step
  bool frameChanged_ = false;
  double frameRunWithin_ = kNotRunning;
  static constexpr double kNotRunning = 1e300;
};
