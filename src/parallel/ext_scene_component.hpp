#pragma once
// One-shot timeouts and repeating intervals hosted by a scene component: they end with the host's
// object. Main thread only.
#include <cstdint>

#include "engine/runtime/component.hpp"
#include "engine/runtime/routine_handle.hpp"
#include "parallel/action.hpp"

namespace tavo::base {

class ExtSceneComponent {
 public:
  // `action` once, after delay milliseconds.
  static engine::RoutineHandle StartTimeout(engine::Component& t, parallel::Action action,
                                            int64_t delay);
  static void ClearTimeout(engine::Component& t, engine::RoutineHandle handle);
  // `action` every delay milliseconds, the first time after one full delay, until cleared.
  static engine::RoutineHandle StartInterval(engine::Component& t, parallel::Action action,
                                             int64_t delay);
  static void ClearInterval(engine::Component& t, engine::RoutineHandle handle);
};

}  // namespace tavo::base
