/*
 * Ties a label, an image and a click sound to the UI button on the same object, which is looked up
 * anew at each use rather than stored.
 */
#include "ui/button_base.hpp"

#include "engine/runtime/game_object.hpp"

namespace tavo::base {

void ButtonBase::onCreated() {
  if (!image) image = gameObject().getComponent<engine::ui::Image>();
  if (!text) text = gameObject().getComponentInChildren<engine::ui::Text>(true);
}

void ButtonBase::SetText(const std::string& label) {
  if (auto* t = text.get()) t->setText(label);
}

void ButtonBase::SetEnable(bool enable) {
  if (auto* button = GetButton()) button->setInteractable(enable);
}

engine::ui::Button* ButtonBase::GetButton() const {
  return gameObject().getComponent<engine::ui::Button>();
}

bool ButtonBase::takesClicks() const {
  const engine::ui::Button* button = GetButton();
  // With no UI button on the object there is nothing to disable, so the click counts as taken.
  return !button || button->isInteractable();
}

void ButtonBase::onPointerClick(engine::ui::PointerEventData&) {
  if (takesClicks() && audioClip) audio::SoundEffects::Get(engine()).PlayOneShot(*audioClip);
}

}  // namespace tavo::base
