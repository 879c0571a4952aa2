#pragma once
// An on/off button, alone or in a group of which at most one is on (a radio group). Alone, a
// click flips it; in a group, a click switches it on and the others off, and never switches it
// off. Either way the touch listener and `onChangeState` hear the new state, also when a click
// on a member that is on leaves it on.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/widgets/ui_event.hpp"
#include "ui/button_base.hpp"

namespace tavo::base {

class ButtonToggleSwitch;

// Colours a toggle shows in its two states besides its sprites (a chip filled with the accent
// when on, muted when off, its label white or dark); each unset one is left alone.
struct ToggleColors {
  std::optional<engine::Color> imageOn, imageOff, textOn, textOff;
};

class ButtonToggle : public engine::Cloneable<ButtonToggle, ButtonBase> {
 public:
  std::shared_ptr<engine::ui::Sprite> spriteOn, spriteOff;
  ToggleColors colors;
  engine::WeakRef<engine::ui::Button> toggle;        // the UI button of the object
  engine::WeakRef<ButtonToggleSwitch> toggleSwitch;  // its group, or none
  bool isOn = false;
  engine::ui::UiEvent<bool> onChangeState;
  std::function<void(bool)> onTouchListener;

  // Shows the state; raises nothing.
  void SetSwitched(bool on);
  // Joins `group` (last in its list), leaving any other; none leaves the group it is in.
  void SetRadioSwitch(ButtonToggleSwitch* group);
  void SetOnTouchListener(std::function<void(bool)> listener) {
    onTouchListener = std::move(listener);
  }
  bool IsOn() const { return isOn; }

  void onPointerClick(engine::ui::PointerEventData& data) override;

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  void clicked();
};

// The group: its toggles in the order they joined.
class ButtonToggleSwitch : public engine::Cloneable<ButtonToggleSwitch> {
 public:
  std::vector<engine::WeakRef<ButtonToggle>> buttons;

  // Every other member off, then `button` on.
  void OnSwitch(ButtonToggle& button);
  // The same for the member at `index`; nothing when there is none.
  void OnSwitch(int index);
  // Every member off.
  void clearSwitch();
  // The members still alive, in order.
  std::vector<ButtonToggle*> GetButtons() const;
};

}  // namespace tavo::base
