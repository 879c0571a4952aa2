/*
 * Looks for the progress ring once, at creation, and keeps a reference that was set earlier.
 */
#include "screens/game/dialog_please_wait.hpp"

#include "engine/runtime/game_object.hpp"

namespace tavo::game::coloring::quorvel::screen {

void DialogPleaseWait::onCreated() {
  if (!progress) progress = gameObject().getComponentInChildren<base::component::Progress>(true);
}

}  // namespace tavo::game::coloring::quorvel::screen
