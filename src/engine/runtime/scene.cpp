/*
 * Owns a scene's root objects and keeps their back pointers in step as roots are created, handed
 * in by adopt or handed out by release.
 */
#include "engine/runtime/scene.hpp"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
  auto object = std::make_unique<GameObject>(*engine_, std::move(name));
  // Taken before the move; it stays valid because only the pointer moves, not the object.
  GameObject& created = *object;
  adopt(std::move(object));
  return created;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.push_back(r.get());
  return roots;
}

void Scene::adopt(std::unique_ptr<GameObject> root) {
  root->scene_ = this;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

// The object must be one of this scene's roots, since the search result is used unchecked. The
// order of the remaining roots is kept.
std::unique_ptr<GameObject> Scene::release(GameObject& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  taken->scene_ = nullptr;
  return taken;
}

}  // namespace engine
