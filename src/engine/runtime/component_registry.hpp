#pragma once
// Every live component in creation order: the order of the first-frame and per-frame calls and of
// the window notifications. Components added during a pass wait for the next frame; freed ones
// leave a hole that is closed once no pass is running.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  void add(Component& component);
  void remove(Component& component);
  size_t size() const { return live_; }

  // First-frame calls for components that have not had one, then every per-frame call.
  void runFrame();
  // Calls `notify` for every component whose object is active, in creation order.
  void forEachActive(const std::function<void(Component&)>& notify);

  // While a build (a scene, a clone) is going on, created-calls wait until the whole thing is
  // there, so a component can see its siblings and children in onCreated.
  void beginBuild() { batches_.push_back(std::move(spareBatch_)); }
  void endBuild();
  void created(Component& component);

 private:
  static bool callable(const Component* c);
  void compact();

  std::vector<Component*> order_;
  std::vector<std::vector<Component*>> batches_;  // one per build in progress, innermost last
  // The last finished build's list, emptied, for the next one: a page builds a thousand copies.
  std::vector<Component*> spareBatch_;
  size_t live_ = 0;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace engine
