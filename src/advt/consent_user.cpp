/*
 * Asks for consent with a three-button dialog and keeps the answer as 0 or 1 in the stored
 * settings. The setters come first, because create() copies the listener and the policy address
 * into the buttons and a later setter no longer reaches them. ask() and edit() then work on the
 * dialog that create() left behind a weak reference, and show nothing once it is gone.
 */
#include "advt/consent_user.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/storage/stored_settings.hpp"
#include "support/locale/locale.hpp"
#include "ui/alert_dialog.hpp"

namespace tavo::advt {

using base::locale::Locale;

namespace {

std::string advtText(const char* entry) { return Locale::getString("TableStringsAdvt", entry); }

}  // namespace

ConsentUser& ConsentUser::setOnConsentListener(std::function<void(bool)> listener) {
  onConsentListener = std::move(listener);
  return *this;
}

ConsentUser& ConsentUser::setMessage(std::string text) {
  message = std::move(text);
  return *this;
}

ConsentUser& ConsentUser::setUrlPolicy(std::string url) {
  urlPolicy = std::move(url);
  return *this;
}

ConsentUser& ConsentUser::create() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return *this;
  // The buttons hold copies of what they need, never this object.
  auto listener = onConsentListener;
  const std::string policy = urlPolicy;
  // Saves before calling the listener, so a listener that reads the settings already finds the new
  // answer.
  auto store = [listener](bool consent) {
    engine::StoredSettings& settings = engine::StoredSettings::Get();
    settings.setInt(KEY_CONSENT_STATUS, consent ? 1 : 0);
    settings.save();
    if (listener) listener(consent);
  };
  dialog = base::support::AlertDialog::Buider(*engine)
               .setTitle(advtText("consent_title"))
               .setMessage(message)
               .setPositiveButton(advtText("consent_yes"), [store] { store(true); })
               .setNegativeButton(advtText("consent_no"), [store] { store(false); })
               .setNeutralButton(advtText("consent_policy"),
                                 [policy] {
                                   // The engine is looked up at the press, not captured, so a
                                   // press with no engine running opens nothing.
                                   if (engine::Engine* e = engine::Engine::current())
                                     e->platform().openUrl(policy);
                                 })
               .create();
  return *this;
}

void ConsentUser::ask() {
  engine::StoredSettings& store = engine::StoredSettings::Get();
  // The key's presence decides, not its value: a stored 0 counts as an answer and the listener
  // hears false.
  if (store.hasKey(KEY_CONSENT_STATUS)) {
    if (onConsentListener) onConsentListener(store.getInt(KEY_CONSENT_STATUS) != 0);
    if (auto* d = dialog.get()) d->close();
    return;
  }
  store.setInt(KEY_CONSENT_STATUS, 0);
  store.save();
  edit();
}

void ConsentUser::edit() {
  if (auto* d = dialog.get()) d->show();
}

}  // namespace tavo::advt
