#pragma once
// The engine's single instance of a dispatch component, made on a new object when there is none.
// It is claimed here as well as in the component's created-call, since inside a scene build
// created-calls wait for the whole build.
#include <string>

#include "engine/runtime/engine.hpp"

namespace tavo::base::parallel {

template <class T>
T& singleInstanceOrMake(engine::Engine& owner, std::string objectName) {
  if (T* existing = owner.singleInstance<T>()) return *existing;
  T& made = owner.createObject(std::move(objectName)).template addComponent<T>();
  owner.claimSingleInstance(made);
  return made;
}

}  // namespace tavo::base::parallel
