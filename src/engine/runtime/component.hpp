#pragma once
// Behaviour attached to a game object. The engine calls the lifecycle methods below; each has an
// empty default so a component overrides only what it needs.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/routine.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "engine/runtime/weak_ref.hpp"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct TriggerContact;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  // True from the moment the component or its object is marked for destruction: it gets no more
  // calls this frame and is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // Starts `routine` hosted by this component. Its first step runs at once, inside this call, up
  // to its first wait. Main thread only; refused (empty handle, logged) when the object is
  // inactive or being destroyed.
  RoutineHandle startRoutine(Routine routine);
  // Stops a routine this component hosts; a handle of another host or of an ended routine does
  // nothing. A routine stopping itself ends at its next wait. Main thread only, like starting.
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  template <class Self = Component>
  WeakRef<Self> weak() {
    return WeakRef<Self>(static_cast<Self*>(this));
  }

  // A copy of this component for a cloned object. Components that can be part of a template
  // derive from engine::Cloneable<T> (or override this); others are left out of clones, with an
  // error in the log.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // The class name shown in log lines.
  std::string className() const;

 protected:
  // A copy is a fresh component: it belongs to no object yet.
  Component(const Component&) : Trackable() {}
  Component& operator=(const Component&) = delete;

  // Right after the component (or the object or scene it came with) was built.
  virtual void onCreated() {}
  // Once, before the first per-frame call, in the first frame its object is active.
  virtual void onFirstFrame() {}
  // Every frame while its object is active in the hierarchy, in creation order.
  virtual void onFrame() {}
  virtual void onFocusChanged(bool /*hasFocus*/) {}
  virtual void onPauseChanged(bool /*paused*/) {}
  // A 2D trigger this object carries touched another one (GameObject::sendTriggerContact).
  virtual void onTriggerContact(const TriggerContact& /*contact*/) {}
  // Before the component is freed; its routines have already ended. Exactly once, for every
  // component that had onCreated.
  virtual void onDestroyed() {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentRegistry;
  friend class RoutineScheduler;

  GameObject* owner_ = nullptr;
  size_t registryIndex_ = 0;
  bool createdCalled_ = false;
  bool started_ = false;
  bool destroying_ = false;
  int routineCount_ = 0;
};

// Gives a component a clone() that copies it (a copy constructor that is a member-wise copy).
// Inside a clone made by `Engine::instantiate`, weak handles to objects or components of the
// copied tree point at their copies; handles to anything outside it stay as they were. Raw
// pointers are copied as they are: keep references to scene objects in WeakRefs.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// What the trigger step reports: this object's trigger and the one it touched. Both are valid
// for the duration of the call only.
struct TriggerContact {
  Component* trigger = nullptr;
  Component* other = nullptr;
};

}  // namespace engine
