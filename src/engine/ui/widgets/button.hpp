#pragma once
// A control that runs its click listeners when clicked while interactable.
#include "engine/ui/widgets/selectable.hpp"
#include "engine/ui/widgets/ui_event.hpp"

namespace engine::ui {

class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void onPointerClick(PointerEventData& data) override;
};

}  // namespace engine::ui
