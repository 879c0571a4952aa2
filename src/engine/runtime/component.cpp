/*
 * Reaches the engine through the owning game object and hands routine calls to its scheduler with
 * this component as host. The owner is null until the component is attached, so a constructor must
 * not use these methods, className aside.
 */
#include "engine/runtime/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/runtime/engine.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

RoutineHandle Component::startRoutine(Routine routine) {
  return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle, *this); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

std::string Component::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangled text is allocated with malloc, hence the free deleter. If demangling fails, the
  // raw name is returned instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace engine
