#pragma once
// A scene: a named set of root objects. Scenes are built in code by a builder registered under
// the scene's name; the engine keeps one active scene plus the scene of persistent objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/game_object.hpp"

namespace engine {

class Engine;

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // A new, active root object of this scene.
  GameObject& createObject(std::string name);
  std::vector<GameObject*> rootObjects() const;
  size_t rootCount() const { return roots_.size(); }

  // Components of class T on this scene's objects, depth first in root order.
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_) root->collect(found, includeInactive);
    return found;
  }

 private:
  friend class Engine;
  friend class GameObject;

  void adopt(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> release(GameObject& root);

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
