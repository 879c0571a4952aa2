#pragma once
// The game's language: at start the localisation package's locale is chosen from the device's
// system language (or from `codeIso`, a code the application chose), and the code looks its
// texts up here. A persistent component "Locale" with static access; main thread only.
//
//   Locale::codeIso() = "ru";  // before setLocale(): Russian whatever the device says
//   Locale::setLocale();
//   std::string title = Locale::getString("TableStringsBase", "swap_share");
#include <string>
#include <string_view>

#include "engine/routine.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/system_language.hpp"

namespace tavo::base::locale {

class Locale : public engine::Component {
 public:
  // The component, or null before setLocale().
  static Locale* instance();
  // The running engine's chosen code; empty: the system language decides.
  static std::string& codeIso();

  // Makes the object "Locale" unless it exists; its start chooses the locale.
  static void setLocale();
  // The text of `entry` in the table, in the selected locale (the package's fallback where it
  // has none).
  static std::string getString(std::string_view table, std::string_view entry);
  // Stores the code in codeIso, then selects the locale for it.
  static void setLocaleCode(const std::string& code);
  // Selects the first available locale whose code contains `code` ("pt" finds "pt-BR", "" the
  // first locale); with none the selection stays.
  static void setSelectedLocale(const std::string& code);
  // The code of the device's system language ("de"); "en" for the languages beyond the table
  // (the Chinese scripts, the undetermined language).
  static std::string GetLocalCode();
  // The device language: on Android the language of the platform's default locale where it is
  // one of the game's nine (English, Spanish, Italian, Turkish, Russian, French, German,
  // Chinese, Japanese), else the system language.
  static engine::SystemLanguage GetLanguage();

 protected:
  // Registers itself (a second one destroys its own object) and starts choosing the locale.
  void onCreated() override;

 private:
  engine::Routine start();
};

}  // namespace tavo::base::locale
