/*
 * Switches the whole scene object, so children vanish with the widget.
 */
#include "ui/component.hpp"

#include "engine/runtime/game_object.hpp"

namespace tavo::base::component {

void Component::SetVisible(bool visible) { gameObject().setActive(visible); }

}  // namespace tavo::base::component
