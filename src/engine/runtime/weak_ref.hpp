#pragma once
// Weak handles to scene objects and components. Anything that may outlive its target (a posted
// action, a timer, a listener, a download completion) holds one of these, never a raw pointer:
// once the target is freed the handle reads as empty.
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/routine.hpp"

namespace engine {

class Trackable;

namespace detail {

// While `Engine::instantiate` copies a tree, every weak handle that comes into being on this
// thread is noted here (a temporary that dies again is forgotten). Once the whole copy exists,
// each noted handle that points at something inside the original is turned to that thing's
// copy, so references inside a clone point into the clone, wherever they sit: a member, a list,
// a listener's captured state.
class CloneFixups {
 public:
  using Remap = void (*)(void* handle, const CloneFixups& fixups);

  void note(void* handle, Remap remap) { handles_[handle] = remap; }
  void forget(void* handle) { handles_.erase(handle); }
  // Each original once. Kept in a list and sorted once the copy is whole: a region's copy is a
  // few objects and components, and a page makes a thousand of them.
  void addCopy(const Trackable* original, Trackable* copy) { copies_.emplace_back(original, copy); }
  // Room for the copies of `count` originals, made before the first is added.
  void expectCopies(size_t count) { copies_.reserve(count); }
  // Once `apply` has begun.
  Trackable* copyOf(const Trackable* original) const {
    const auto it =
        std::lower_bound(copies_.begin(), copies_.end(), Copy{original, nullptr}, byOriginal);
    return it != copies_.end() && it->first == original ? it->second : nullptr;
  }
  void apply() {
    std::sort(copies_.begin(), copies_.end(), byOriginal);
    for (const auto& [handle, remap] : handles_) remap(handle, *this);
  }

 private:
  using Copy = std::pair<const Trackable*, Trackable*>;
  static bool byOriginal(const Copy& a, const Copy& b) {
    return std::less<const Trackable*>{}(a.first, b.first);
  }

  std::unordered_map<void*, Remap> handles_;
  std::vector<Copy> copies_;
};

// The copy in progress on this thread, or null.
inline thread_local CloneFixups* activeCloneFixups = nullptr;

}  // namespace detail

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
    noteForClone();
  }
  template <class U>
  WeakRef(const WeakRef<U>& other) : target_(other.get()) {  // NOLINT: upcast
    if (target_) life_ = static_cast<const Trackable*>(target_)->life_;
    noteForClone();
  }
  WeakRef(const WeakRef& other) : target_(other.target_), life_(other.life_) { noteForClone(); }
  WeakRef& operator=(const WeakRef& other) {
    target_ = other.target_;
    life_ = other.life_;
    noteForClone();
    return *this;
  }
  ~WeakRef() {
    if (detail::activeCloneFixups) detail::activeCloneFixups->forget(this);
  }

  // The target, or null once it has been freed.
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakRef(); }

  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }

 private:
  void noteForClone() {
    if (detail::activeCloneFixups) detail::activeCloneFixups->note(this, &remapIntoClone);
  }
  static void remapIntoClone(void* handle, const detail::CloneFixups& fixups) {
    auto& ref = *static_cast<WeakRef*>(handle);
    if (!ref.get()) return;  // a freed target's address may belong to something else by now
    if (Trackable* copy = fixups.copyOf(static_cast<const Trackable*>(ref.target_))) {
      ref.target_ = static_cast<T*>(copy);
      ref.life_ = copy->life_;
    }
  }

  T* target_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace engine
