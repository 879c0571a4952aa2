#pragma once
// The gallery's settings dialog: the sound switch and, where the player's consent is asked for,
// the entry that edits it.
#include "app/frame/dialog.hpp"
#include "ui/button_toggle.hpp"

namespace tavo::game::coloring::quorvel::screen {

class DialogSettings : public engine::Cloneable<DialogSettings, base::app::Dialog> {
 public:
  engine::WeakRef<base::ButtonToggle> buttonSound;

  // The switch shows whether sound is on, then the panel shows.
  void Show() override;
};

class DialogSettingsGDPR : public engine::Cloneable<DialogSettingsGDPR, DialogSettings> {
 public:
  engine::WeakRef<engine::GameObject> buttonGDPR;

  // The consent entry shows only when the consent service says consent is required.
  void Show() override;
};

}  // namespace tavo::game::coloring::quorvel::screen
