/*
 * Passes a click on to the listeners only while the button is interactable.
 */
#include "engine/ui/widgets/button.hpp"

namespace engine::ui {

void Button::onPointerClick(PointerEventData&) {
  if (isInteractable()) onClick.invoke();
}

}  // namespace engine::ui
