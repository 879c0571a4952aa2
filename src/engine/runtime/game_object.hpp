#pragma once
// A node of the scene tree: a name, an active flag, a transform, children and components. The
// parent (or, for a root, the scene) owns it; everyone else keeps a WeakRef<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/runtime/component.hpp"
#include "engine/runtime/transform.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {

class Engine;
class Scene;

class GameObject : public Trackable {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Its own flag, and whether it and all its ancestors are active. Deactivating an object ends
  // the routines hosted by its subtree; inactive objects get no per-frame calls.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (null: a root of the active scene), keeping its local
  // transform. Refused (logged) when that would make a cycle or the object is being destroyed.
  void setParent(GameObject* parent);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  // The first direct child with that name, or null.
  GameObject* findChild(std::string_view name) const;
  // Follows a path of child names separated by '/', e.g. "Panel/Button".
  GameObject* find(std::string_view path) const;
  GameObject& root();
  const GameObject& root() const;
  Scene& scene() const;
  Engine& engine() const { return *engine_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  // Takes a component made elsewhere (a clone, for instance).
  Component& addComponent(std::unique_ptr<Component> component) {
    return attach(std::move(component));
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->destroying_) found.push_back(t);
    return found;
  }
  // Depth first through this object and its descendants.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collect(found, includeInactive);
    return found;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  size_t componentCount() const { return components_.size(); }
  Component& componentAt(size_t index) const { return *components_[index]; }

  // Marks the object and its subtree for destruction at the end of the frame; from now on they
  // get no calls. Same as Engine::destroy(*this).
  void destroy();
  bool isDestroying() const { return destroying_; }

  // The trigger step's way in: every component of an active object that is not being destroyed
  // gets onTriggerContact, in the order they were added.
  void sendTriggerContact(const TriggerContact& contact);

  // Keeps the object's root alive across scene loads.
  void setPersistent();
  bool isPersistent() const;

  WeakRef<GameObject> weak() { return WeakRef<GameObject>(this); }

 private:
  friend class Engine;
  friend class Scene;

  Component& attach(std::unique_ptr<Component> component);
  // The component as a T, or null. A final type has no subtypes: its type alone tells, without
  // the cast's walk through the class tree of every other part (a page clones a thousand regions
  // and looks up each one's behaviour).
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  void collect(std::vector<T*>& found, bool includeInactive) const {
    if (destroying_ || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->destroying_) found.push_back(t);
    for (const auto& child : children_) child->collect(found, includeInactive);
  }
  void refreshActiveInHierarchy(std::vector<GameObject*>& deactivated);

  Engine* engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
