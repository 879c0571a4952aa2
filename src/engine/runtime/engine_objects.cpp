// The engine's object lifecycle: creating, cloning, single instances and deferred destruction.
#include <algorithm>
#include <utility>

#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/guarded_call.hpp"

namespace engine {
namespace {

// The objects and components a copy of the object makes (at most: those being destroyed are left
// out).
size_t copiesOf(const GameObject& object) {
  // The object itself counts as one: with 2 components and one child that has 1 component, the
  // result is 3 + 2 = 5.
  size_t count = 1 + object.componentCount();
  for (size_t i = 0; i < object.childCount(); ++i) count += copiesOf(*object.child(i));
  return count;
}

// Lists a parent ahead of its children, so the first entry is the object passed in. The raw
// pointers hold only while nothing in the subtree is freed.
void collectSubtree(GameObject& object, std::vector<GameObject*>& subtree) {
  subtree.push_back(&object);
  for (size_t i = 0; i < object.childCount(); ++i) collectSubtree(*object.child(i), subtree);
}

}  // namespace

// A root is handed to the active scene; a child is linked here instead. Its own flag starts out
// true, so the parent's hierarchy state is also the child's, and no walk through the tree is
// needed.
GameObject& Engine::createObject(std::string name, GameObject* parent) {
  if (!parent) return activeScene_->createObject(std::move(name));
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  object->parent_ = parent;
  object->activeInHierarchy_ = parent->activeInHierarchy_;
  parent->children_.push_back(std::move(object));
  if (parent->destroying_) {
    PlatformLog::write(LogSeverity::Error, "createObject: parent \"" + parent->name_ +
                                               "\" is being destroyed; \"" + created.name_ +
                                               "\" goes with it");
    // It needs no entry in pendingObjects_: it hangs in the parent's subtree, which destroyRound
    // collects when the parent goes.
    created.destroying_ = true;
  }
  return created;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  // Brackets the whole copy: the registerComponent call that attach makes for each clone falls
  // between beginBuild and endBuild, and endBuild comes only after the handles have been
  // redirected.
  components_.beginBuild();
  detail::CloneFixups fixups;
  fixups.expectCopies(copiesOf(original));
  GameObject* copy = nullptr;
  {
    // Puts the previous fixups back on leaving the block, also when cloneTree throws. The pointer
    // would otherwise outlive the local fixups, and an instantiate running inside another one
    // would not hand back to the outer one.
    struct Noting {
      detail::CloneFixups* outer;
      ~Noting() { detail::activeCloneFixups = outer; }
    } noting{std::exchange(detail::activeCloneFixups, &fixups)};
    copy = &cloneTree(original, parent, fixups);
  }
  // The whole copy exists: handles into the original now point at their copies.
  fixups.apply();
  components_.endBuild();
  return *copy;
}

GameObject& Engine::cloneTree(const GameObject& original, GameObject* parent,
                              detail::CloneFixups& fixups) {
  // Counted first: cloning an object into its own subtree must not copy the copy, which comes
  // after the original's children.
  const size_t childCount = original.children_.size();
  size_t liveChildren = 0;
  for (const auto& child : original.children_) liveChildren += child->destroying_ ? 0 : 1;
  GameObject& copy = createObject(original.name_, parent);
  copy.activeSelf_ = original.activeSelf_;
  // Set before components and children are added, because each child's copy reads this value from
  // its parent. The copy is new and has no routines to end, so setActive is not needed.
  copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->activeInHierarchy_);
  copy.transform_.copyLocalFrom(original.transform_);
  fixups.addCopy(&original, &copy);
  copy.components_.reserve(original.components_.size());
  copy.children_.reserve(liveChildren);
  for (const auto& component : original.components_) {
    if (component->destroying_) continue;
    if (auto cloned = component->clone()) {
      fixups.addCopy(component.get(), &copy.addComponent(std::move(cloned)));
    } else {
      PlatformLog::write(LogSeverity::Error,
                         "instantiate: " + component->className() + " on \"" + original.name_ +
                             "\" cannot be copied and is left out; derive it from "
                             "engine::Cloneable<" +
                             component->className() + ">");
    }
  }
  for (size_t i = 0; i < childCount; ++i) {
    const GameObject& child = *original.children_[i];
    if (!child.destroying_) cloneTree(child, &copy, fixups);
  }
  return copy;
}

void Engine::registerComponent(Component& component) {
  components_.add(component);
  components_.created(component);
}

// The slot is made empty on the first claim. Claiming again with the current holder succeeds and
// changes nothing.
bool Engine::claimSingleInstance(std::type_index type, Component& component) {
  WeakRef<Component>& slot = singleInstances_[type];
  const Component* holder = slot.get();
  if (holder == &component) return true;
  // A holder that is being destroyed no longer counts, so a successor can take the slot in the
  // same frame, before the old one is freed.
  if (holder && !holder->isDestroying()) {
    destroy(component.gameObject());
    return false;
  }
  slot = WeakRef<Component>(&component);
  component.gameObject().setPersistent();
  return true;
}

// Flags the whole subtree at once but queues only its top. If a child is destroyed first and its
// parent later in the frame, both are queued, and destroyRound drops the child's entry.
void Engine::destroy(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroying_ = true;
    for (const auto& c : o->components_) c->destroying_ = true;
  }
  pendingObjects_.push_back(object.weak());
}

void Engine::destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponents_.push_back(component.weak());
}

void Engine::destroyPending() {
  // onDestroyed calls may destroy more; those go in the next round.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) destroyRound();
}

// Called from the GameObject constructor, before the object has a parent or a scene. That is
// enough, since the queue holds just a weak handle and destroyRound looks up the owner later.
void Engine::refuseDuringTeardown(GameObject& object) {
  if (!refusingObjects_) return;
  object.destroying_ = true;
  pendingObjects_.push_back(object.weak());
}

// Works in passes: collect what is doomed, end its routines, make the onDestroyed calls, and only
// then unregister and free. The order matters because doomed holds raw pointers, and a handler may
// still look at other doomed objects.
void Engine::destroyRound() {
  // Both lists are emptied up front, so a destroy made inside onDestroyed lands in a fresh list
  // and does not disturb the loops below.
  const auto objects = std::exchange(pendingObjects_, {});
  const auto components = std::exchange(pendingComponents_, {});

  // Roots of what goes: an object under another doomed one goes with that one.
  std::vector<WeakRef<GameObject>> roots;
  std::vector<Component*> doomed;
  for (const auto& ref : objects) {
    GameObject* object = ref.get();
    if (!object || (object->parent_ && object->parent_->destroying_)) continue;
    roots.push_back(ref);
    std::vector<GameObject*> subtree;
    collectSubtree(*object, subtree);
    for (GameObject* o : subtree)
      for (const auto& c : o->components_) doomed.push_back(c.get());
  }
  std::vector<WeakRef<Component>> loose;  // components destroyed on their own
  for (const auto& ref : components) {
    Component* component = ref.get();
    // A component whose owner is doomed goes with that owner; listing it here as well could bring
    // it a second onDestroyed call.
    if (!component || component->owner_->destroying_) continue;
    loose.push_back(ref);
    doomed.push_back(component);
  }

  routines_.endRoutinesOfDoomed(doomed);
  // Only what was created is told: a component refused by a doomed object never was there.
  for (Component* c : doomed)
    if (c->createdCalled_) detail::callGuarded([c] { c->onDestroyed(); });

  for (const auto& ref : loose) {
    Component* component = ref.get();
    // The registry has to let go first, as the erase below frees the component.
    components_.remove(*component);
    auto& list = component->owner_->components_;
    list.erase(std::find_if(list.begin(), list.end(),
                            [component](const auto& c) { return c.get() == component; }));
  }
  for (const auto& ref : roots) {
    GameObject* object = ref.get();
    if (!object) continue;
    // Whatever was added under it meanwhile leaves the registry too before it is freed.
    std::vector<GameObject*> subtree;
    collectSubtree(*object, subtree);
    for (GameObject* o : subtree)
      for (const auto& c : o->components_) components_.remove(*c);
    // Erasing the owning pointer frees the object with its subtree. A root is owned by its scene,
    // so the pointer that release returns is dropped here, to the same effect.
    if (GameObject* parent = object->parent_) {
      auto& siblings = parent->children_;
      siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                  [object](const auto& c) { return c.get() == object; }));
    } else {
      object->scene_->release(*object);
    }
  }
}

}  // namespace engine
