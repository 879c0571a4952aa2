#pragma once
// Weak handles to scene objects and components. Anything that may outlive its target (a posted
// action, a timer, a listener, a download completion) holds one of these, never a raw pointer:
// once the target is freed the handle reads as empty.
#include <memory>

#include "engine/routine.hpp"

namespace engine {

// Base of everything a weak handle can point at. A copy is a new object with a life of its own.
class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  // Its member routines belong to it: they are stopped when it goes, wherever they run.
  RoutineOwner routineOwner() const { return {this, life_}; }

 private:
  template <class T>
  friend class WeakRef;
  std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) : target_(target) {  // NOLINT: converts implicitly, like a pointer
    if (target) life_ = static_cast<const Trackable*>(target)->life_;
  }
  template <class U>
  WeakRef(const WeakRef<U>& other) : target_(other.get()) {  // NOLINT: upcast
    if (target_) life_ = static_cast<const Trackable*>(target_)->life_;
  }

  // The target, or null once it has been freed.
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakRef(); }

  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace engine
