/*
 * Runs timeouts and intervals as routines on the caller's component; the returned handle is what
 * the clear calls use to stop them.
 */
#include "parallel/ext_scene_component.hpp"

#include <utility>

#include "parallel/delayed_call.hpp"

namespace tavo::base {

namespace {

engine::Routine repeatEvery(int64_t delay, parallel::Action action) {
  // Converted once for all rounds: a delay of 250 gives 0.25 seconds.
  const float seconds = parallel::delaySeconds(delay);
  for (;;) {
    co_await engine::WaitForSeconds{seconds};
    // The next wait starts only after this returns, and an exception thrown here leaves the loop
    // and ends the interval.
    action();
  }
}

}  // namespace

engine::RoutineHandle ExtSceneComponent::StartTimeout(engine::Component& t, parallel::Action action,
                                                      int64_t delay) {
  return t.startRoutine(parallel::callAfter(delay, std::move(action)));
}

void ExtSceneComponent::ClearTimeout(engine::Component& t, engine::RoutineHandle handle) {
  t.stopRoutine(handle);
}

engine::RoutineHandle ExtSceneComponent::StartInterval(engine::Component& t,
                                                       parallel::Action action, int64_t delay) {
  return t.startRoutine(repeatEvery(delay, std::move(action)));
}

void ExtSceneComponent::ClearInterval(engine::Component& t, engine::RoutineHandle handle) {
  t.stopRoutine(handle);
}

}  // namespace tavo::base
