#include "engine/runtime/engine.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform_log.hpp"
#include "engine/runtime/guarded_call.hpp"

namespace engine {
namespace {

// Every engine alive, oldest first; the current one is the newest, or the one being torn down.
// Read from any thread (TaskThreadMain::Run), changed only as engines come and go.
std::mutex liveEnginesLock;
std::vector<Engine*> liveEngines;
std::atomic<Engine*> currentEngine{nullptr};

void callHook(const std::function<void()>& hook) {
  if (hook) detail::callGuarded(hook);
}

}  // namespace

Engine::Engine()
    : mainThread_(std::this_thread::get_id()),
      services_(*this),
      platform_(std::make_unique<HeadlessPlatform>()),
      routines_(time_),
      persistentScene_(std::make_unique<Scene>(*this, "Persistent")),
      activeScene_(std::make_unique<Scene>(*this, "Initial")) {
  std::lock_guard lock(liveEnginesLock);
  liveEngines.push_back(this);
  currentEngine = this;
}

Engine::~Engine() {
  // Its own objects and services reach this engine while they go, even when a newer one lives.
  {
    std::lock_guard lock(liveEnginesLock);
    currentEngine = this;
  }
  // onDestroyed may make new objects; each round takes those too, so every component that was
  // created is told it goes and its routines end before it is freed. A runaway that never stops
  // making objects ends once they are made refused: never created, so never destroyed-called.
  constexpr int kRoundsBeforeRefusing = 8;
  for (int round = 1;; ++round) {
    if (round > kRoundsBeforeRefusing && !refusingObjects_) {
      refusingObjects_ = true;
      PlatformLog::write(LogSeverity::Error,
                         "Engine teardown: objects are still being made in onDestroyed after " +
                             std::to_string(kRoundsBeforeRefusing) +
                             " rounds; from now on they are destroyed as they are made, with no "
                             "onCreated or onDestroyed");
    }
    for (GameObject* root : activeScene_->rootObjects()) destroy(*root);
    for (GameObject* root : persistentScene_->rootObjects()) destroy(*root);
    if (pendingObjects_.empty() && pendingComponents_.empty()) break;
    destroyRound();
  }
  services_.clear();
  std::lock_guard lock(liveEnginesLock);
  std::erase(liveEngines, this);
  currentEngine = liveEngines.empty() ? nullptr : liveEngines.back();
}

Engine* Engine::current() { return currentEngine.load(); }

void Engine::step(double frameSeconds) {
  if (stepping_) {
    PlatformLog::write(LogSeverity::Error,
                       "step: called from inside a frame; step frames from the main loop only");
    return;
  }
  if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) frameSeconds = 0.0;
  stepping_ = true;
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  } clearOnExit{stepping_};

  time_.advance(frameSeconds);  // game time moves once; every call of the frame reads it
  deliverWindowChanges();       // focus and pause first: a screen pausing saves before input
  input_.takeSnapshot();        // input snapshot: the same touches for every reader
  runFrameServices();           // polled services (HTTP): completions land before components
  callHook(triggerStep_);       // 2D trigger contacts, before the per-frame steps react
  components_.runFrame();       // first-frame calls, then per-frame steps, creation order
  routines_.resumeNextFrameAndTimed();  // routines waiting for the next frame or for time
  callHook(render_);                    // render the frame the steps and routines produced
  routines_.resumeEndOfFrame();         // end-of-frame waits see the rendered frame (read-back)
  destroyPending();                     // deferred destruction: no callback is on the stack now
  loadPendingScene();                   // last: the new scene starts with a frame of its own
}

void Engine::deliverWindowChanges() {
  auto deliverFocus = [this] {
    if (deliveredFocus_ == hasFocus_) return;
    deliveredFocus_ = hasFocus_;
    components_.forEachActive([this](Component& c) { c.onFocusChanged(deliveredFocus_); });
  };
  auto deliverPause = [this] {
    if (deliveredPause_ == paused_) return;
    deliveredPause_ = paused_;
    components_.forEachActive([this](Component& c) { c.onPauseChanged(deliveredPause_); });
  };
  // Going away: focus is lost before the pause; coming back: the pause ends before focus returns.
  if (paused_) {
    deliverFocus();
    deliverPause();
  } else {
    deliverPause();
    deliverFocus();
  }
}

void Engine::setFocus(bool hasFocus) { hasFocus_ = hasFocus; }
void Engine::setPaused(bool paused) { paused_ = paused; }

void Engine::setPlatform(std::unique_ptr<Platform> platform) {
  if (!platform) {
    PlatformLog::write(LogSeverity::Error,
                       "setPlatform: no platform given; keeping the current one");
    return;
  }
  platform_ = std::move(platform);
}

Engine::HookId Engine::addFrameService(Hook service) {
  const HookId id = nextHookId_++;
  frameServices_.emplace_back(id, std::move(service));
  return id;
}

void Engine::removeFrameService(HookId id) {
  // Emptied in place: the list may be being walked right now.
  for (auto& [serviceId, hook] : frameServices_)
    if (serviceId == id) hook = nullptr;
}

void Engine::runFrameServices() {
  const size_t count = frameServices_.size();
  for (size_t i = 0; i < count; ++i) {
    Hook hook = frameServices_[i].second;  // a copy: the service may remove itself
    callHook(hook);
  }
  std::erase_if(frameServices_, [](const auto& entry) { return !entry.second; });
}

void Engine::registerScene(std::string name, Scene::Builder builder) {
  if (name.empty() || !builder) {
    PlatformLog::write(LogSeverity::Error, "registerScene: a scene needs a name and a builder");
    return;
  }
  if (sceneBuilders_.count(name)) {
    PlatformLog::write(LogSeverity::Error,
                       "registerScene: \"" + name + "\" is registered already; keeping the first");
    return;
  }
  sceneBuilders_.emplace(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const { return sceneBuilders_.count(name) > 0; }

bool Engine::loadSceneAsync(std::string_view name) {
  if (!hasScene(name)) {
    PlatformLog::write(LogSeverity::Error, "loadSceneAsync: no scene \"" + std::string(name) +
                                               "\"; register it with registerScene first");
    return false;
  }
  pendingScene_ = std::string(name);
  return true;
}

bool Engine::loadScene(std::string_view name) {
  if (stepping_) {
    PlatformLog::write(LogSeverity::Error, "loadScene: called inside a frame; use loadSceneAsync there");
    return false;
  }
  if (!loadSceneAsync(name)) return false;
  loadPendingScene();
  return true;
}

Engine::HookId Engine::addSceneLoadedListener(SceneLoadedListener listener) {
  const HookId id = nextHookId_++;
  sceneLoadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Engine::removeSceneLoadedListener(HookId id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::loadPendingScene() {
  if (pendingScene_.empty()) return;
  const std::string name = std::exchange(pendingScene_, {});

  // The new scene is active before the old one goes, so anything made while it is torn down
  // lands in the new scene rather than in one about to vanish.
  std::unique_ptr<Scene> old = std::exchange(activeScene_, std::make_unique<Scene>(*this, name));
  for (GameObject* root : old->rootObjects()) destroy(*root);
  destroyPending();

  components_.beginBuild();
  detail::callGuarded([&] { sceneBuilders_.find(name)->second(*activeScene_); });
  components_.endBuild();

  const auto listeners = sceneLoadedListeners_;  // a listener may remove itself
  for (const auto& entry : listeners) {
    const HookId id = entry.first;
    const bool stillThere = std::any_of(sceneLoadedListeners_.begin(), sceneLoadedListeners_.end(),
                                        [id](const auto& e) { return e.first == id; });
    if (stillThere) detail::callGuarded([&] { entry.second(*activeScene_); });
  }
}

}  // namespace engine
