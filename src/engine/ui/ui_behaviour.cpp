/*
 * Decides whether a component takes part, from its own switch, its destruction state and its
 * object's active flag; the free function extends the test to components without a switch.
 */
#include "engine/ui/ui_behaviour.hpp"

#include "engine/runtime/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void UiBehaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the hook runs, so an override already reads the new state from enabled().
  enabled_ = enabled;
  onEnabledChanged(enabled);
}

bool UiBehaviour::isActiveAndEnabled() const {
  return enabled_ && !isDestroying() && gameObject().activeInHierarchy();
}

bool isLive(const Component& component) {
  if (const auto* behaviour = dynamic_cast<const UiBehaviour*>(&component))
    return behaviour->isActiveAndEnabled();
  return !component.isDestroying() && component.gameObject().activeInHierarchy();
}

RectTransform* UiBehaviour::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

}  // namespace engine::ui
