#pragma once
// The engine: owns the clock, the random generator, the log, the input, the resource store, the
// component registry and the live scene with its tweens and scheduled calls, and runs one frame
// in a fixed order:
//   1 input and widget events   2 start calls   3 physics   4 per-frame calls   5 scheduled calls
//   6 tweens   7 destroyed nodes go away   8 scene switch requests   then layout, ready to draw.
// Scene requests are carried out after the frame, in the order made, each replacing the scene
// before it; only class-wide state survives a switch. One engine runs at a time: current() is the
// newest engine still alive.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ResourceStore.h"
#include "platform/Scheduler.h"
#include "platform/SceneNode.h"
#include "platform/Tweens.h"
#include "platform/UiEvents.h"

struct EngineConfig {
  /// Holds scenes/, resources/ (the store's root) and media/ (the media folder).
  std::filesystem::path contentDir;
  /// The scene list in build order; the app starts in the first.
  std::vector<std::string> buildScenes{"Main", "Loading", "Game1", "Game2"};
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
  ComponentRegistry& registry() { return registry_; }
  UiEvents& ui() { return ui_; }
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

  // [Scenes]
  /// Requests a switch to the scene of this name, carried out after the current frame.
  void loadScene(std::string_view name);
  /// Carries out the pending scene requests now (start-up, tests).
  void applySceneRequests();
  const std::string& activeSceneName() const { return sceneName_; }
  /// Position of the active scene in the scene list, -1 when none is loaded.
  int activeSceneBuildIndex() const;
  /// Every scene loaded so far, in order (for tests and the log).
  const std::vector<std::string>& sceneHistory() const { return history_; }
  SceneNode* sceneRoot() { return root_.get(); }
  /// Node by slash-separated path from the scene root.
  SceneNode* find(std::string_view path);
  SceneNode* mainCamera();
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
  /// Called at step 3 with the frame's delta (physics worlds register here).
  void addPhysicsStep(std::function<void(float)> stepFn) { physics_.push_back(std::move(stepFn)); }

  /// The parsed JSON of the node template at `path` (an nlohmann::json), cached; null when missing.
  const void* templateJson(std::string_view path);

  // [Used by SceneNode]
  void wake(SceneNode& node);
  void wakeComponent(Component& component);
  void queueDestroy(SceneNode& node);

 private:
  void switchTo(const std::string& name);
  void teardown();
  void runStarts();
  void runUpdates();
  void destroyQueued();

  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  Log log_;
  Random random_;
  Input input_;
  Tweens tweens_;
  Scheduler scheduler_;
  ResourceStore resources_;
  ComponentRegistry registry_;
  UiEvents ui_;
  std::vector<std::function<void(float)>> physics_;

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
  uint64_t frame_ = 0;
  bool quit_ = false;
};
