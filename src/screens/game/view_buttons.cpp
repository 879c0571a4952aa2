/*
 * Finds the panel's layout group once, on creation, and later turns and aligns that group for the
 * orientation passed in; without a group, UpdateOrientation does nothing.
 */
#include "screens/game/view_buttons.hpp"

#include "engine/runtime/game_object.hpp"

namespace tavo::game::coloring::quorvel::component {

void ViewButtons::onCreated() {
  if (!layout) layout = gameObject().getComponent<engine::ui::BoxLayoutGroup>();
}

void ViewButtons::UpdateOrientation(bool land) {
  engine::ui::BoxLayoutGroup* group = layout.get();
  if (!group) return;
  group->setMainAxis(land ? engine::ui::Axis::Vertical : engine::ui::Axis::Horizontal);
  group->setChildAlignment(land ? engine::ui::Alignment::LowerCenter
                                : engine::ui::Alignment::MiddleRight);
}

}  // namespace tavo::game::coloring::quorvel::component
