#pragma once
// The game's run: the window, the engine's frame loop at the display's rate (or a fixed number
// of frames with a fixed frame time), and a clean shutdown.
#include "app/run_options.hpp"

namespace quorvel::app {

// The process exit code: 0 after a clean shutdown, 1 when the window or the screenshot failed.
int runGame(const RunOptions& options);

}  // namespace quorvel::app
