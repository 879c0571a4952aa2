#pragma once
// Base of controls the player presses: whether it takes input (`interactable`), and its state
// shown on its target graphic by a tint that fades between the colours of normal, highlighted
// (the mouse is over it), pressed and disabled.
#include "engine/render/color.hpp"
#include "engine/runtime/weak_ref.hpp"
#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class Graphic;

struct StateTints {
  Color normal = theme::kTintNormal;
  Color highlighted = theme::kTintHover;
  Color pressed = theme::kTintPressed;
  Color disabled = theme::kTintDisabled;
  float fadeSeconds = theme::kStateFadeSeconds;
};

class Selectable : public UiBehaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // The graphic that shows the state (the object's own graphic when none is set).
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);
  StateTints tints;

  State state() const;
  // Whether it takes input now: interactable, active and enabled.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }

  void onPointerEnter(PointerEventData& data) override;
  void onPointerExit(PointerEventData& data) override;
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void onCreated() override { showState(true); }
  void onFrame() override { showState(false); }
  void onEnabledChanged(bool) override;

 private:
  // Moves the tint towards the state's colour; at once when `instant`.
  void showState(bool instant);

  bool interactable_ = true;
  WeakRef<Graphic> target_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  Color shown_ = theme::kTintNormal;
  Color fadeFrom_ = theme::kTintNormal;
  Color fadeTo_ = theme::kTintNormal;
  float fadeTime_ = 0.0f;
};

}  // namespace engine::ui
