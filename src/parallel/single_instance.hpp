#pragma once
// Claiming the engine's single instance of a dispatch component, whether its created-call came
// first or the code that made it claims it before that call (inside a scene build, where
// created-calls wait for the whole build).
#include "engine/runtime/engine.hpp"

namespace tavo::base::parallel {

template <class T>
bool claimSingleInstance(T& component) {
  engine::Engine& owner = component.engine();
  return owner.template singleInstance<T>() == &component || owner.claimSingleInstance(component);
}

// The engine's instance of T, made on a new object named `objectName` when there is none.
template <class T>
T& singleInstanceOrMake(engine::Engine& owner, std::string objectName) {
  if (T* existing = owner.singleInstance<T>()) return *existing;
  T& made = owner.createObject(std::move(objectName)).template addComponent<T>();
  claimSingleInstance(made);
  return made;
}

}  // namespace tavo::base::parallel
