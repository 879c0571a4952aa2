#pragma once
// The device's language as the platform reports it: one value per language the game's language
// table knows, numbered as that table numbers them (Afrikaans 0 to Vietnamese 39), then the two
// Chinese scripts and the undetermined language.
#include <cstdint>
#include <string_view>

namespace engine {

enum class SystemLanguage : int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The value's name as log lines show it ("German", "SerboCroatian").
std::string_view systemLanguageName(SystemLanguage language);

// The language of a locale name in the forms desktops and SDL write them: "de", "pt_BR",
// "pt-BR", "sr_RS@latin", "de_DE.UTF-8". Chinese is told apart by script or region ("zh_CN" and
// "zh-Hans" simplified, "zh_TW", "zh_HK" and "zh-Hant" traditional, a bare "zh" plain Chinese);
// "C", "POSIX", an empty text and a language outside the list are Unknown.
SystemLanguage systemLanguageOfLocale(std::string_view locale);

}  // namespace engine
