#pragma once
// The game's run: the window, the engine's frame loop at the display's rate (or a fixed number
// of frames with a fixed frame time), and a clean shutdown.
#include <functional>

#include "app/run_options.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app {

// Registers the scenes built above the application (the screens' and their development scenes).
using SceneRegistrar = std::function<void(engine::Engine&, const RunOptions&)>;

// The process exit code: 0 after a clean shutdown, 1 when the window or the screenshot failed.
int runGame(const RunOptions& options, const SceneRegistrar& screens = {});

}  // namespace quorvel::app
