#pragma once
// The state file's members about the screens: "screen", the class of the active scene's screen
// (null without one), and "dialogs", the names of the open dialogs, the top one last.
#include "engine/runtime/engine.hpp"

namespace quorvel::app::probe {

void addScreenSections(engine::Engine& engine);

}  // namespace quorvel::app::probe
