#pragma once
// The small routines every dispatch service starts: call an action once after a wait. Delays are
// 64-bit milliseconds, waited as game time in seconds.
#include <cstdint>

#include "engine/routine.hpp"
#include "parallel/action.hpp"

namespace tavo::base::parallel {

inline float delaySeconds(int64_t millis) { return static_cast<float>(millis) / 1000.0f; }

// Waits `millis` of game time, then calls `action`.
engine::Routine callAfter(int64_t millis, Action action);
// Waits for the end of the current frame, then calls `action`.
engine::Routine callAtEndOfFrame(Action action);

}  // namespace tavo::base::parallel
