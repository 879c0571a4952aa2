/*
 * Keeps a toggle's state, its look and its group membership in step. A click first gets the base
 * class's sound, then flips the state or has the group switch the others off, and only then
 * reaches the listeners, which so find the group settled. Toggle and group refer to each other
 * weakly, and SetRadioSwitch updates both sides.
 */
#include "ui/button_toggle.hpp"

#include <algorithm>

#include "engine/runtime/game_object.hpp"

namespace tavo::base {

void ButtonToggle::onCreated() {
  // The base goes first because it finds the image and text that SetSwitched paints below.
  ButtonBase::onCreated();
  if (!toggle) toggle = GetButton();
  // A clone (or a template) may name a group it is not listed in yet.
  SetRadioSwitch(toggleSwitch.get());
  SetSwitched(isOn);
}

void ButtonToggle::onDestroyed() { SetRadioSwitch(nullptr); }

void ButtonToggle::SetSwitched(bool on) {
  isOn = on;
  if (auto* shown = image.get()) {
    if (const auto& sprite = on ? spriteOn : spriteOff) shown->setSprite(sprite);
    if (const auto& color = on ? colors.imageOn : colors.imageOff) shown->setColor(*color);
  }
  if (auto* label = text.get())
    if (const auto& color = on ? colors.textOn : colors.textOff) label->setColor(*color);
}

void ButtonToggle::SetRadioSwitch(ButtonToggleSwitch* group) {
  ButtonToggleSwitch* current = toggleSwitch.get();
  // Rejoining the same group skips the removal, so the toggle keeps its place, and the search
  // below prevents a second entry.
  if (current && current != group)
    std::erase(current->buttons, engine::WeakRef<ButtonToggle>(this));
  toggleSwitch = group;
  if (group &&
      std::find(group->buttons.begin(), group->buttons.end(), this) == group->buttons.end())
    group->buttons.emplace_back(this);
}

void ButtonToggle::onPointerClick(engine::ui::PointerEventData& data) {
  ButtonBase::onPointerClick(data);
  if (takesClicks()) clicked();
}

void ButtonToggle::clicked() {
  if (ButtonToggleSwitch* group = toggleSwitch.get()) {
    isOn = true;
    // Members switched off by this raise no event; only the clicked toggle reports.
    group->OnSwitch(*this);
  } else {
    isOn = !isOn;
  }
  SetSwitched(isOn);
  if (onTouchListener) onTouchListener(isOn);
  onChangeState.invoke(isOn);
}

void ButtonToggleSwitch::OnSwitch(ButtonToggle& button) {
  for (ButtonToggle* member : GetButtons())
    if (member != &button) member->SetSwitched(false);
  button.SetSwitched(true);
}

void ButtonToggleSwitch::OnSwitch(int index) {
  const std::vector<ButtonToggle*> members = GetButtons();
  if (index < 0 || index >= int(members.size())) return;
  OnSwitch(*members[size_t(index)]);
}

void ButtonToggleSwitch::clearSwitch() {
  for (ButtonToggle* member : GetButtons()) member->SetSwitched(false);
}

std::vector<ButtonToggle*> ButtonToggleSwitch::GetButtons() const {
  std::vector<ButtonToggle*> live;
  // Dead members are skipped, so an index counts the live ones: with the first of three toggles
  // gone, index 0 is the second.
  for (const auto& member : buttons)
    if (ButtonToggle* toggle = member.get(); toggle && !toggle->isDestroying())
      live.push_back(toggle);
  return live;
}

}  // namespace tavo::base
