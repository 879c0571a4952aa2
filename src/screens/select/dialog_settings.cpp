/*
 * Each Show first sets its entry from the current sound or consent state, then passes up the
 * chain: DialogSettingsGDPR to DialogSettings to Dialog, which comes last.
 */
#include "screens/select/dialog_settings.hpp"

#include "advt/service_consent.hpp"
#include "audio/media_audio.hpp"

namespace tavo::game::coloring::quorvel::screen {

void DialogSettings::Show() {
  if (base::ButtonToggle* toggle = buttonSound.get())
    toggle->SetSwitched(base::audio::MediaAudio::GetSoundState());
  Dialog::Show();
}

void DialogSettingsGDPR::Show() {
  if (engine::GameObject* button = buttonGDPR.get())
    button->setActive(service::consent::ServiceConsent::IsPrivacyEntryShown(*this));
  DialogSettings::Show();
}

}  // namespace tavo::game::coloring::quorvel::screen
