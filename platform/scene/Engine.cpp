#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/scene/SceneComponents.h"
#include "platform/scene/SceneFile.h"

namespace {
// Engines alive, oldest first; the newest is the current one. A stack rather than one pointer,
// so that making a new engine before the old one is gone never leaves a dangling current.
std::vector<Engine*>& liveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}

void collectSubtree(SceneNode& n, std::vector<SceneNode*>& out) {
  out.push_back(&n);
  for (auto& c : n.children()) collectSubtree(*c, out);
}
}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Clock> clock)
    : config_(std::move(config)),
      clock_(clock ? std::move(clock) : std::make_unique<FixedClock>()),
      random_(config_.seed),
      resources_(config_.contentDir / "resources", log_),
      content_(config_.contentDir, log_) {
  liveEngines().push_back(this);
  installDebugLog(log_);
  registerSceneComponents(registry_);
  addNodeCleanup(
      [this](const NodeSet& gone) {
        scheduler_.cancelIf([&](const Component& c) { return gone.count(&c.node()) > 0; });
        tweens_.killIf([&](SceneNode& n) { return gone.count(&n) > 0; });
        std::erase_if(pendingStart_, [&](Component* c) { return gone.count(&c->node()) > 0; });
        // A contact reported outside a step waits for the next one; its nodes may be gone by then.
        std::erase_if(contacts_, [&](auto& c) { return gone.count(c.first) > 0 || gone.count(c.second) > 0; });
      },
      Lifetime::Engine);
}

Engine::~Engine() {
  teardown();
  // Last: every sound source and movie player went with the scene's nodes.
  releaseNewestFirst(engineObjects_);
  removeDebugLog(log_);
  std::erase(liveEngines(), this);
}

Engine* Engine::currentOrNull() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

Engine& Engine::current() {
  assert(!liveEngines().empty() && "no engine is running");
  return *liveEngines().back();
}

std::string Engine::mediaFolder() const { return (config_.contentDir / "media").string(); }

// [Scenes]

void Engine::loadScene(std::string_view name) { requests_.emplace_back(name); }

void Engine::applySceneRequests() {
  if (!stepping_) switchScenes();
}

void Engine::switchScenes() {
  auto requests = std::move(requests_);
  requests_.clear();
  for (const std::string& name : requests) switchTo(name);
}

int Engine::activeSceneBuildIndex() const {
  auto& list = config_.buildScenes;
  auto it = std::find(list.begin(), list.end(), sceneName_);
  return root_ && it != list.end() ? static_cast<int>(it - list.begin()) : -1;
}

void Engine::switchTo(const std::string& name) {
  auto& list = config_.buildScenes;
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    log_.write("Scene \"" + name + "\" cannot be loaded: it is not in the scene list");
    return;
  }
  std::string file = "scenes/" + name + ".json";
  std::optional<std::string> text;
  if (content_.find(file) == ContentFiles::Found::Missing) {
    log_.write("Scene \"" + name + "\" cannot be loaded: its file is missing");
    return;
  }
  if (!(text = content_.readAll(file))) {
    log_.write("Scene \"" + name + "\" cannot be loaded: its file cannot be read");
    return;
  }
  teardown();
  sceneName_ = name;
  history_.push_back(name);
  root_ = buildSceneFile(*this, *text, name);
  root_->liveEngine_ = this;
  wake(*root_);
  markChanged();
}

void Engine::teardown() {
  if (root_) {
    std::vector<SceneNode*> nodes;
    collectSubtree(*root_, nodes);
    for (SceneNode* n : nodes)
      for (auto& c : n->components()) c->onDestroy();
  }
  // Worlds go after the components that held bodies in them.
  releaseNewestFirst(sceneObjects_);
  // After the worlds: a world's destructor may still remove its step or cleanup by handle.
  simulations_.clear();
  std::erase_if(cleanups_, [](const Cleanup& c) { return c.lifetime == Lifetime::Scene; });
  contacts_.clear();
  simAccumulator_ = 0;
  simSteps_ = 0;
  tweens_.clear();
  scheduler_.clear();
  for (size_t i = 0; i < inputRoutes_.size(); ++i)
    if (auto ends = inputRoutes_[i].sceneEnds) ends();
  pendingStart_.clear();
  destroyQueue_.clear();
  root_.reset();
  sceneName_.clear();
}

void Engine::releaseNewestFirst(Objects& list) {
  // One made while the others go (a destructor that looks its neighbour up) is taken next round.
  while (!list.empty()) {
    Objects going = std::move(list);
    list.clear();
    while (!going.empty()) going.pop_back();
  }
}

SceneNode* Engine::find(std::string_view path) { return root_ ? root_->find(path) : nullptr; }

const void* Engine::templateJson(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  std::shared_ptr<void> doc;
  if (auto text = resources_.read(path, ResourceKind::Template)) doc = parseTemplate(*text, std::string(path));
  templates_.emplace(std::string(path), doc);
  return doc.get();
}

SceneNode* Engine::instantiate(std::string_view path, SceneNode* parent, Vec3 position, Quat rotation) {
  const void* doc = templateJson(path);
  if (!doc) {
    log_.write("No node template \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto made = buildTemplate(*this, doc, std::string(path));
  if (!made) return nullptr;
  made->setLocalPosition(position);
  made->setLocalRotation(rotation);
  SceneNode* node = made.get();
  if (!parent) parent = root_.get();
  if (!parent) {
    log_.write("No scene to make \"" + std::string(path) + "\" in");
    return nullptr;
  }
  parent->addChild(std::move(made));
  if (node->engine() && node->activeInHierarchy()) wake(*node);
  return node;
}

// [Lifecycle]

void Engine::wakeComponent(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  pendingStart_.push_back(&c);
  c.awake();
}

void Engine::wake(SceneNode& node) {
  // Gather first: an awake call may add, move or activate nodes.
  std::vector<Component*> list;
  std::vector<SceneNode*> stack{&node};
  while (!stack.empty()) {
    SceneNode* n = stack.back();
    stack.pop_back();
    if (!n->activeSelf()) continue;
    for (auto& c : n->components())
      if (!c->awoken_) list.push_back(c.get());
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : list)
    if (!c->awoken_ && c->node().activeInHierarchy() && !c->node().destroyed()) wakeComponent(*c);
}

void Engine::queueDestroy(SceneNode& node) { destroyQueue_.push_back(&node); }

void Engine::runStarts() {
  // Index loop: a start call may wake further components, which start in this same step.
  std::vector<Component*> waiting;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->node().destroyed()) continue;
    if (!c->node().activeInHierarchy()) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    c->start();
  }
  pendingStart_ = std::move(waiting);
}

static void collectUpdates(SceneNode& n, std::vector<Component*>& out) {
  if (!n.activeSelf()) return;
  for (auto& c : n.components()) out.push_back(c.get());
  for (auto& child : n.children()) collectUpdates(*child, out);
}

void Engine::runUpdates() {
  updateList_.clear();
  if (root_) collectUpdates(*root_, updateList_);
  for (Component* c : updateList_)
    if (c->started_ && c->node().activeInHierarchy() && !c->node().destroyed()) c->update();
}

void Engine::destroyQueued() {
  if (destroyQueue_.empty()) return;
  auto queue = std::move(destroyQueue_);
  destroyQueue_.clear();
  // Only the topmost queued nodes are detached; a node under another queued node goes with it.
  std::vector<SceneNode*> roots, doomed;
  for (SceneNode* n : queue) {
    bool underQueued = false;
    for (SceneNode* p = n->parent(); p && !underQueued; p = p->parent())
      underQueued = std::find(queue.begin(), queue.end(), p) != queue.end();
    if (!underQueued && std::find(roots.begin(), roots.end(), n) == roots.end()) {
      roots.push_back(n);
      collectSubtree(*n, doomed);
    }
  }
  for (SceneNode* n : doomed)
    for (auto& c : n->components()) c->onDestroy();
  const NodeSet gone(doomed.begin(), doomed.end());
  // Index loop: a cleanup may add or remove cleanups.
  for (size_t i = 0; i < cleanups_.size(); ++i)
    if (auto run = cleanups_[i].run) run(gone);
  std::erase_if(cleanups_, [](const Cleanup& c) { return !c.run; });
  for (SceneNode* n : roots) n->detach();  // frees the subtree
}

Engine::NodeCleanupHandle Engine::addNodeCleanup(NodeCleanup cleanup, Lifetime lifetime) {
  NodeCleanupHandle handle = nextHandle_++;
  cleanups_.push_back({handle, std::move(cleanup), lifetime});
  return handle;
}

void Engine::removeNodeCleanup(NodeCleanupHandle handle) {
  // Cleared rather than erased, so the loop in destroyQueued stays valid.
  for (auto& c : cleanups_)
    if (c.handle == handle) c.run = nullptr;
}

// [Input routes]

Engine::InputRouteHandle Engine::addInputRoute(std::function<void()> route, std::function<void()> sceneEnds) {
  InputRouteHandle handle = nextHandle_++;
  inputRoutes_.push_back({handle, std::move(route), std::move(sceneEnds)});
  return handle;
}

void Engine::removeInputRoute(InputRouteHandle handle) {
  std::erase_if(inputRoutes_, [&](const InputRoute& r) { return r.handle == handle; });
}

// [Simulation]

Engine::SimulationHandle Engine::addSimulation(std::function<void(float)> stepFn) {
  SimulationHandle handle = nextHandle_++;
  simulations_.push_back({handle, std::move(stepFn)});
  return handle;
}

void Engine::removeSimulation(SimulationHandle handle) {
  // Cleared rather than erased while steps run, so the loop in runSimulation stays valid.
  for (auto& sim : simulations_)
    if (sim.handle == handle) sim.step = nullptr;
}

void Engine::reportContact(SceneNode& a, SceneNode& b) { contacts_.emplace_back(&a, &b); }

void Engine::runSimulation() {
  simAccumulator_ += delta_;
  int steps = 0;
  // A small tolerance so a frame of exactly one fixed step never rounds down to none.
  while (simAccumulator_ >= kFixedStep - 1e-7 && steps < kMaxSimulationSteps) {
    simAccumulator_ -= kFixedStep;
    ++steps;
    ++simSteps_;
    for (size_t i = 0; i < simulations_.size(); ++i)
      if (auto fn = simulations_[i].step) fn(static_cast<float>(kFixedStep));
    deliverContacts();
  }
  // A stall is not caught up over the next frames: the backlog beyond the bound is dropped.
  if (steps == kMaxSimulationSteps && simAccumulator_ >= kFixedStep - 1e-7) simAccumulator_ = 0;
  std::erase_if(simulations_, [](const Simulation& sim) { return !sim.step; });
}

void Engine::deliverContacts() {
  auto contacts = std::move(contacts_);
  contacts_.clear();
  auto deliver = [](SceneNode& to, SceneNode& other) {
    // Index loop: a handler may add components to its node, or destroy either node.
    for (size_t i = 0; i < to.components().size() && !to.destroyed() && !other.destroyed(); ++i) {
      Component* c = to.components()[i].get();
      if (c->awoken()) c->onContact(Contact{&other});
    }
  };
  for (auto [a, b] : contacts) {
    deliver(*a, *b);
    deliver(*b, *a);
  }
}

// [Frames]

void Engine::step() {
  delta_ = static_cast<float>(std::clamp(clock_->tick(), 0.0, kMaxDelta));
  time_ += delta_;
  ++frame_;
  scheduler_.advanceTo(time_);

  stepping_ = true;
  input_.beginFrame();                      // 1
  if (input_.anyInput()) markChanged();
  for (size_t i = 0; i < inputRoutes_.size(); ++i)
    if (auto route = inputRoutes_[i].route) route();
  if (!pendingStart_.empty()) markChanged();
  runStarts();                              // 2
  if (!simulations_.empty()) markChanged();
  runSimulation();                          // 3
  runUpdates();                             // 4
  if (scheduler_.runDue() > 0) markChanged();  // 5
  if (tweens_.count() > 0) markChanged();
  tweens_.update(delta_);                   // 6
  if (!destroyQueue_.empty()) markChanged();
  destroyQueued();                          // 7
  stepping_ = false;
  if (!requests_.empty()) markChanged();
  switchScenes();                           // 8
  layout();
  frameChanged_ = changed_;
  frameGoesOn_ = goesOn_;
  frameRunWithin_ = runWithin_;
  changed_ = goesOn_ = false;
  runWithin_ = kNotRunning;
}

double Engine::idleFor() const { return frameGoesOn_ ? 0 : dueIn(); }

double Engine::dueIn() const {
  if (!requests_.empty()) return 0;
  return std::clamp(std::min(scheduler_.nextDue() - time_, frameRunWithin_), 0.0, kMaxDelta);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) step();
}

void Engine::runFor(double seconds) {
  double end = time_ + seconds - 1e-9;
  while (time_ < end && !quit_) step();
}

static void layoutTree(SceneNode& n) {
  if (!n.activeSelf()) return;
  for (auto& c : n.components()) c->layout();
  for (auto& child : n.children()) layoutTree(*child);
  for (auto& c : n.components()) c->lateLayout();
}

void Engine::layout() {
  layingOut_ = true;
  if (root_) layoutTree(*root_);
  layingOut_ = false;
}
