/*
 * Keeps the object tree consistent while objects are moved, switched on or off and given
 * components. Ownership runs downwards: a parent holds its children, a scene holds its roots, and
 * a move passes the single owning pointer along. Each object caches whether it is active in the
 * hierarchy; setActive and setParent refresh that down the tree and end the routines of objects
 * that just became inactive. Freeing is left to the engine, and until then the destroying flag
 * blocks moves and trigger contacts.
 */
#include "engine/runtime/game_object.hpp"

#include <algorithm>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/guarded_call.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {
  engine.refuseDuringTeardown(*this);
}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<GameObject*> deactivated;
  refreshActiveInHierarchy(deactivated);
  for (GameObject* object : deactivated)
    for (size_t i = 0; i < object->components_.size(); ++i)
      engine_->routines().stopAll(*object->components_[i]);
}

// Stops where the value does not change, since everything below depends on it and is already
// right. If A is switched off and its child B was off before, only A is collected and B's children
// are not visited.
void GameObject::refreshActiveInHierarchy(std::vector<GameObject*>& deactivated) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now) deactivated.push_back(this);
  for (const auto& child : children_) child->refreshActiveInHierarchy(deactivated);
}

void GameObject::setParent(GameObject* parent) {
  if (destroying_ || (parent && parent->destroying_)) {
    PlatformLog::write(LogSeverity::Error, "setParent: \"" + name_ +
                                               "\" or its new parent is being destroyed; "
                                               "nothing was moved");
    return;
  }
  // Walks from the new parent up to its root. Meeting this object on the way means a cycle, which
  // would leave the subtree owned only by itself.
  for (GameObject* up = parent; up; up = up->parent_) {
    if (up == this) {
      PlatformLog::write(LogSeverity::Error,
                         "setParent: \"" + name_ + "\" cannot go under itself or its own child");
      return;
    }
  }
  // A null parent alone is no reason to stop: a root of the persistent scene still has to move to
  // the active one.
  if (parent == parent_ && (parent || scene_ == &engine_->activeScene())) return;

  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = scene_->release(*this);
  }
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
  } else {
    engine_->activeScene().adopt(std::move(self));
  }

  // Must follow the move, because the refresh reads the new parent's state: an active object put
  // under an inactive one loses its routines here.
  std::vector<GameObject*> deactivated;
  refreshActiveInHierarchy(deactivated);
  for (GameObject* object : deactivated)
    for (size_t i = 0; i < object->components_.size(); ++i)
      engine_->routines().stopAll(*object->components_[i]);
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// For "Panel/Button" the first pass looks up "Panel" and leaves "Button"; the second finds no
// slash and takes the rest. An empty path gives this object, and a missing name ends the walk with
// null.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

GameObject& GameObject::root() {
  GameObject* at = this;
  while (at->parent_) at = at->parent_;
  return *at;
}

const GameObject& GameObject::root() const {
  const GameObject* at = this;
  while (at->parent_) at = at->parent_;
  return *at;
}

Scene& GameObject::scene() const { return *root().scene_; }

// Owner, list entry and destroying flag are all in place before registerComponent, so the
// registry's created step meets a fully attached component.
Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = this;
  components_.push_back(std::move(component));
  if (destroying_) {
    PlatformLog::write(LogSeverity::Error, "addComponent: \"" + name_ + "\" is being destroyed; " +
                                               added.className() + " goes with it");
    added.destroying_ = true;
  }
  engine_->registerComponent(added);
  return added;
}

void GameObject::destroy() { engine_->destroy(*this); }

void GameObject::sendTriggerContact(const TriggerContact& contact) {
  if (destroying_ || !activeInHierarchy_) return;
  // By index: a component may add another one in its handler; that one waits for the next contact.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i].get();
    // The flag is read on each pass, so a component destroyed by an earlier handler gets no
    // contact.
    if (!c->destroying_) detail::callGuarded([&] { c->onTriggerContact(contact); });
  }
}

// Moves the whole tree, not just this object: called on a child, it takes the root and all its
// other descendants along.
void GameObject::setPersistent() {
  GameObject& top = root();
  Scene& persistent = engine_->persistentScene();
  if (top.scene_ == &persistent) return;
  persistent.adopt(top.scene_->release(top));
}

bool GameObject::isPersistent() const { return root().scene_ == &engine_->persistentScene(); }

}  // namespace engine
