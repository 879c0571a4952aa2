#pragma once
// The engine context: owns the scenes and their objects, the routine scheduler, game time, the
// input snapshot, the platform and the per-engine services, and steps one frame at a time. A
// test makes a fresh one and throws it away; the game binary makes one for the whole run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/runtime/component.hpp"
#include "engine/runtime/component_registry.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/runtime/game_time.hpp"
#include "engine/runtime/input.hpp"
#include "engine/runtime/platform.hpp"
#include "engine/runtime/routine_scheduler.hpp"
#include "engine/runtime/scene.hpp"
#include "engine/runtime/service_registry.hpp"

namespace engine {

class Engine {
 public:
  using Hook = std::function<void()>;
  using SceneLoadedListener = std::function<void(Scene&)>;
  using HookId = uint64_t;

  Engine();
  // Destroys every object in rounds (their onDestroyed calls and the objects those make
  // included; a runaway is refused after a few rounds), then the services.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The newest engine alive (while an engine is torn down: that one), or null, whatever the
  // order engines are made and freed in. The game's static access points reach their per-engine
  // state through it.
  static Engine* current();

  // One frame, in the order spelled out in engine.cpp. Negative or non-finite frame times count
  // as 0.
  void step(double frameSeconds);

  // Objects. A new object is a root of the active scene when it has no parent.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of `original` with its subtree and clonable components, under `parent`. Weak handles
  // inside the copy that pointed into the original point at the matching copies.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object and its subtree get no calls from now on.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Objects of the active scene first, then the persistent ones; depth first.
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> found = activeScene_->findComponents<T>(includeInactive);
    for (T* t : persistentScene_->findComponents<T>(includeInactive)) found.push_back(t);
    return found;
  }
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    auto all = findComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Single-instance persistent objects. The first component of class T to claim it becomes the
  // instance and its object is made persistent; a later claimant's object destroys itself and
  // false is returned. The slot frees itself when the instance is freed.
  template <class T>
  bool claimSingleInstance(T& component) {
    return claimSingleInstance(typeid(T), component);
  }
  template <class T>
  T* singleInstance() const {
    auto it = singleInstances_.find(typeid(T));
    return it == singleInstances_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scenes.
  void registerScene(std::string name, Scene::Builder builder);
  bool hasScene(std::string_view name) const;
  // Replaces the active scene at the end of this frame (a later request in the same frame wins).
  // False, with an error in the log, for a name that was never registered.
  bool loadSceneAsync(std::string_view name);
  // Outside a frame: replaces the active scene at once (the game's first scene, so its objects
  // take part in the first frame). Refused (false, logged) inside a frame or for an unknown name.
  bool loadScene(std::string_view name);
  bool isSceneLoadPending() const { return !pendingScene_.empty(); }
  Scene& activeScene() const { return *activeScene_; }
  Scene& persistentScene() const { return *persistentScene_; }
  // Called after a loaded scene's objects got their created-calls, before their first frame.
  HookId addSceneLoadedListener(SceneLoadedListener listener);
  void removeSceneLoadedListener(HookId id);

  // Frame services (libcurl polling and the like): run once per frame right after the input
  // snapshot, in the order added, so their completions land before any component sees the frame.
  HookId addFrameService(Hook service);
  void removeFrameService(HookId id);
  // The 2D trigger step and the render step; empty by default.
  void setTriggerStep(Hook step) { triggerStep_ = std::move(step); }
  void setRenderer(Hook render) { render_ = std::move(render); }

  // Window notifications, delivered to active components at the start of the next frame (only
  // real changes).
  void setFocus(bool hasFocus);
  void setPaused(bool paused);
  bool hasFocus() const { return hasFocus_; }
  bool isPaused() const { return paused_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  const GameTime& time() const { return time_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  ServiceRegistry& services() { return services_; }
  Platform& platform() { return *platform_; }
  void setPlatform(std::unique_ptr<Platform> platform);
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  friend class GameObject;

  bool claimSingleInstance(std::type_index type, Component& component);
  void deliverWindowChanges();
  void runFrameServices();
  void destroyPending();
  void destroyRound();
  // Objects made once teardown refuses them are doomed from the start.
  void refuseDuringTeardown(GameObject& object);
  void loadPendingScene();
  void registerComponent(Component& component);
  GameObject& cloneTree(const GameObject& original, GameObject* parent,
                        detail::CloneFixups& fixups);

  std::thread::id mainThread_;
  GameTime time_;
  Input input_;
  ServiceRegistry services_;
  std::unique_ptr<Platform> platform_;
  ComponentRegistry components_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<Scene> activeScene_;
  std::map<std::string, Scene::Builder, std::less<>> sceneBuilders_;
  std::string pendingScene_;
  std::map<std::type_index, WeakRef<Component>> singleInstances_;
  std::vector<std::pair<HookId, SceneLoadedListener>> sceneLoadedListeners_;
  std::vector<std::pair<HookId, Hook>> frameServices_;
  HookId nextHookId_ = 1;
  Hook triggerStep_;
  Hook render_;
  std::vector<WeakRef<GameObject>> pendingObjects_;
  std::vector<WeakRef<Component>> pendingComponents_;
  bool hasFocus_ = true;
  bool paused_ = false;
  bool deliveredFocus_ = true;
  bool deliveredPause_ = false;
  bool quitRequested_ = false;
  bool stepping_ = false;
  bool refusingObjects_ = false;
};

}  // namespace engine
