#pragma once
// A button of the base library: the UI button on its object does the pressing, this adds the
// click sound, the label and the enabled switch.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/events/event_handlers.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/widgets/button.hpp"
#include "ui/component.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::base {

class ButtonBase : public engine::Cloneable<ButtonBase, component::Component>,
                   public engine::ui::PointerClickHandler {
 public:
  std::optional<audio::AudioClip> audioClip;  // the click sound
  // Taken when created if not set: the image on the same object, the first text among the
  // children (inactive ones included).
  engine::WeakRef<engine::ui::Image> image;
  engine::WeakRef<engine::ui::Text> text;

  void SetText(const std::string& label);
  // Whether the button reacts to clicks.
  void SetEnable(bool enable);
  // The UI button on the same object, or null.
  engine::ui::Button* GetButton() const;

  // A click the button took plays the sound.
  void onPointerClick(engine::ui::PointerEventData& data) override;

 protected:
  void onCreated() override;
  // Whether a click now is one the button reacts to.
  bool takesClicks() const;
};

}  // namespace tavo::base
