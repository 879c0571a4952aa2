#pragma once
// How a run ends, as a phone ends an app: the screens are paused and stopped first, so what a
// screen saves on pause is written while the engine still runs, and frames go on while a screen
// says its save is not done yet (ScreenBase::IsSaving), up to a bound. Then the engine goes.
#include <functional>

#include "engine/runtime/engine.hpp"

namespace quorvel::app {

// About five seconds of frames: a save of a colouring takes a few frames at most.
inline constexpr int kQuitFrames = 300;

// Pauses and stops the screens of the active scene, then calls `stepFrame` while one of them is
// saving, at most `maxFrames` times. The frames stepped.
int finishScreensForQuit(engine::Engine& engine, const std::function<void()>& stepFrame,
                         int maxFrames = kQuitFrames);

}  // namespace quorvel::app
