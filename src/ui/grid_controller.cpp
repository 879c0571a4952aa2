/*
 * Looks up the grid layout group on its own object once created.
 */
#include "ui/grid_controller.hpp"

#include "engine/runtime/game_object.hpp"

namespace tavo::base {

void GridController::onCreated() {
  gridLayoutGroup = gameObject().getComponent<engine::ui::GridLayoutGroup>();
}

}  // namespace tavo::base
