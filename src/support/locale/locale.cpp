/*
 * Picks the locale of the localisation package and looks texts up in it. setLocale() makes the
 * component, whose routine waits for the package, then selects by the chosen code or, when that is
 * empty, by the system language. The static calls go straight to the running engine's package, and
 * the chosen code is kept with that engine's services. Without a running engine they throw
 * std::logic_error, apart from instance(), which gives null.
 */
#include "support/locale/locale.hpp"

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/android/android_bridge.hpp"
#include "engine/locale/localization.hpp"
#include "engine/runtime/engine.hpp"
#include "support/exceptions.hpp"
#include "support/loger.hpp"

namespace tavo::base::locale {

using engine::SystemLanguage;
using engine::locale::Localization;
using tavo::base::log::Loger;

namespace {

// The codes of the system languages 0 (Afrikaans) to 39 (Vietnamese).
constexpr std::array<const char*, 40> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

engine::Engine& runningEngine() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("Locale: no engine runs; use it from the game's frames");
  return *engine;
}

// Calls initialize() on each access, so getString and setSelectedLocale need no earlier
// setLocale().
Localization& package() {
  Localization& localization = Localization::of(runningEngine());
  localization.initialize();
  return localization;
}

struct ChosenCode {
  std::string code;
};

// The language Android's java.util.Locale.getDefault().getLanguage() names, or none.
std::optional<SystemLanguage> androidLanguage(engine::Engine& engine) {
  engine::android::AndroidBridge* android = engine::android::AndroidBridge::of(engine);
  if (engine.platform().id() != engine::PlatformId::Android || !android) return std::nullopt;
  // A failing Java call is logged and ends as "none", so GetLanguage falls back to the system
  // language instead of throwing.
  try {
    const auto locale = android->callStatic("java.util.Locale", "getDefault", {});
    const auto language = android->call(locale, "getLanguage", {});
    const std::string* code = std::get_if<std::string>(&language);
    if (!code) return std::nullopt;
    constexpr std::pair<std::string_view, SystemLanguage> kKnown[] = {
        {"en", SystemLanguage::English}, {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian}, {"tr", SystemLanguage::Turkish},
        {"ru", SystemLanguage::Russian}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},  {"zh", SystemLanguage::Chinese},
        {"ja", SystemLanguage::Japanese}};
    // Only an exact match counts: "pt" is not in the table and gives none.
    for (const auto& [known, language] : kKnown)
      if (*code == known) return language;
  } catch (const std::exception& e) {
    JException::printStackTrace(e);
  }
  return std::nullopt;
}

}  // namespace

Locale* Locale::instance() {
  engine::Engine* engine = engine::Engine::current();
  return engine ? engine->singleInstance<Locale>() : nullptr;
}

std::string& Locale::codeIso() { return runningEngine().services().get<ChosenCode>().code; }

void Locale::setLocale() {
  engine::Engine& engine = runningEngine();
  if (engine.singleInstance<Locale>()) return;
  auto& made = engine.createObject("Locale").addComponent<Locale>();
  engine.claimSingleInstance(made);
}

void Locale::onCreated() {
  // A component that loses the claim must not start the routine, or the locale would be chosen a
  // second time.
  if (!engine().claimSingleInstance(*this)) return;
  startRoutine(start());
}

engine::Routine Locale::start() {
  Localization& localization = Localization::of(engine());
  // The package may need several frames. The loop below checks once per frame, and no locale is
  // selected before it is ready.
  localization.initialize();
  while (!localization.initialized()) co_await engine::WaitForNextFrame{};
  const SystemLanguage system = engine().platform().systemLanguage();
  Loger::get().i("Locale lenguage: " + std::string(engine::systemLanguageName(GetLanguage())) +
                 ", systemLanguage: " + std::string(engine::systemLanguageName(system)));
  // Read after the wait, so a code set in the meantime still counts. GetLanguage() above feeds the
  // log line only; the choice rests on GetLocalCode().
  const std::string code = codeIso().empty() ? GetLocalCode() : codeIso();
  setSelectedLocale(code);
}

std::string Locale::getString(std::string_view table, std::string_view entry) {
  return package().getString(table, entry);
}

// The code is stored before selecting, so a start() still waiting for the package picks this code
// too and not the system language.
void Locale::setLocaleCode(const std::string& code) {
  codeIso() = code;
  Loger::get().i("Locale set code: " + code);
  setSelectedLocale(code);
}

void Locale::setSelectedLocale(const std::string& code) {
  Localization& localization = package();
  const auto& locales = localization.availableLocales();
  // The first match wins, so the package's order decides: with "en-GB" listed before "en-US", "en"
  // selects "en-GB". The match is case-sensitive and may lie anywhere in the locale's code.
  for (size_t i = 0; i < locales.size(); ++i)
    if (locales[i].code.find(code) != std::string::npos) {
      localization.setSelectedLocale(i);
      Loger::get().i("Locale set SelectedLocale: " + code);
      return;
    }
}

std::string Locale::GetLocalCode() {
  // The enum's number is the index into kCodes: 0 gives "af", 10 "en", 39 "vi", and 40 is already
  // past the end.
  const auto number = size_t(runningEngine().platform().systemLanguage());
  return number < kCodes.size() ? kCodes[number] : "en";
}

SystemLanguage Locale::GetLanguage() {
  engine::Engine& engine = runningEngine();
  return androidLanguage(engine).value_or(engine.platform().systemLanguage());
}

}  // namespace tavo::base::locale
