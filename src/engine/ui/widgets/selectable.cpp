/*
 * Turns pointer events and the interactable flag into one of four states and shows that state as a
 * tint on a graphic. The pointer handlers only record flags; `showState`, run each frame, derives
 * the state from them and carries the fade forward, so a press or hover shows at the next frame.
 */
#include "engine/ui/widgets/selectable.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

// A copy takes the settings only; pointer flags and fade start from their defaults, so a copy of a
// pressed control is not born pressed.
Selectable::Selectable(const Selectable& other)
    : UiBehaviour(other),
      tints(other.tints),
      interactable_(other.interactable_),
      target_(other.target_) {}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* graphic = target_.get()) return graphic;
  const RectTransform* rect = rectTransform();
  return rect ? rect->parts().graphic : gameObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  target_ = graphic;
  showState(true);
}

void Selectable::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Without this, a control switched off in mid-press would show Pressed when switched on again.
  if (!interactable) pointerDown_ = false;
  showState(false);
}

Selectable::State Selectable::state() const {
  if (!isInteractable()) return State::Disabled;
  // A press outranks the pointer's position, so dragging off the control keeps it Pressed until
  // the pointer is released.
  if (pointerDown_) return State::Pressed;
  return pointerInside_ ? State::Highlighted : State::Normal;
}

void Selectable::onPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::onPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::onPointerDown(PointerEventData&) {
  if (isInteractable()) pointerDown_ = true;
}
void Selectable::onPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::onEnabledChanged(bool enabled) {
  if (!enabled) pointerInside_ = pointerDown_ = false;
  showState(true);
}

void Selectable::showState(bool instant) {
  Color wanted = tints.normal;
  switch (state()) {
    case State::Normal:
      wanted = tints.normal;
      break;
    case State::Highlighted:
      wanted = tints.highlighted;
      break;
    case State::Pressed:
      wanted = tints.pressed;
      break;
    case State::Disabled:
      wanted = tints.disabled;
      break;
  }
  if (!(wanted == fadeTo_)) {
    // A new fade starts from the colour now shown, so a change halfway through causes no jump.
    fadeFrom_ = shown_;
    fadeTo_ = wanted;
    fadeTime_ = 0.0f;
  }
  if (instant || tints.fadeSeconds <= 0.0f) {
    shown_ = fadeTo_;
  } else if (!(shown_ == fadeTo_)) {
    fadeTime_ += engine().time().deltaTime();
    // With `fadeSeconds` 0.2 and 0.05 seconds elapsed the mix is a quarter; `min` keeps a long
    // frame from overshooting.
    shown_ = mix(fadeFrom_, fadeTo_, std::min(1.0f, fadeTime_ / tints.fadeSeconds));
  }
  if (Graphic* graphic = targetGraphic()) graphic->setTint(shown_);
}

}  // namespace engine::ui
