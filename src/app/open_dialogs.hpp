#pragma once
// The dialogs on the screen, of both kinds: the screens' panels (Dialog) in the order they were
// shown, then the alert dialogs over everything, newest last. The last one is on top: the back
// key closes it, and the probe's state lists their names.
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace quorvel::app {

std::vector<std::string> openDialogNames(engine::Engine& engine);
// Closes the top dialog; false when none is open or the top one stays for the back key.
bool closeTopDialog(engine::Engine& engine);

}  // namespace quorvel::app
