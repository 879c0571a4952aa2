/*
 * Turns a locale name into a SystemLanguage and a SystemLanguage into its display text, both by
 * way of constant tables. A locale is cut at its first separator, lower-cased and looked up by
 * code, except that Chinese leaves this path and is decided by the text after the cut. No state is
 * kept between calls, and input that matches nothing ends as Unknown rather than as an error.
 */
#include "engine/runtime/system_language.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

// Indexed by the enum's numeric value, so the order here must follow the enum: entry 31 is
// "SerboCroatian", as SerboCroatian is 31. "Unknown" has to stay last, because it is also the
// answer for values outside the table.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",  "Arabic",     "Basque",     "Belarusian", "Bulgarian",         "Catalan",
    "Chinese",    "Czech",      "Danish",     "Dutch",      "English",           "Estonian",
    "Faroese",    "Finnish",    "French",     "German",     "Greek",             "Hebrew",
    "Hungarian",  "Icelandic",  "Indonesian", "Italian",    "Japanese",          "Korean",
    "Latvian",    "Lithuanian", "Norwegian",  "Polish",     "Portuguese",        "Romanian",
    "Russian",    "SerboCroatian", "Slovak",  "Slovenian",  "Spanish",           "Swedish",
    "Thai",       "Turkish",    "Ukrainian",  "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

// ISO 639-1 codes (and the older ones some systems still write) of the listed languages.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

std::string lower(std::string_view text) {
  std::string out(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char holding a non-ASCII byte can have.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// `rest` still begins with its separator and may carry an encoding: "zh_TW.UTF-8" arrives as
// "_TW.UTF-8". Hence the search for a mark anywhere in the text instead of a comparison of the
// whole.
SystemLanguage chineseOf(std::string_view rest) {
  const std::string tail = lower(rest);
  for (const std::string_view traditional : {"hant", "tw", "hk", "mo"})
    if (tail.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
  for (const std::string_view simplified : {"hans", "cn", "sg"})
    if (tail.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}

}  // namespace

std::string_view systemLanguageName(SystemLanguage language) {
  // A negative value becomes a huge size_t, so the one comparison below catches both ends of the
  // range.
  const auto index = size_t(language);
  return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage systemLanguageOfLocale(std::string_view locale) {
  // The language is everything before the region, the encoding or the modifier.
  const size_t end = locale.find_first_of("_-.@");
  // Without a separator `end` is npos and substr takes the whole text. "C" becomes "c" and an
  // empty locale stays empty; neither is in the table.
  const std::string language = lower(locale.substr(0, end));
  // "zh" has no entry in kCodes, so it must be handled before the search. The npos test is needed
  // because substr throws when it starts past the end.
  if (language == "zh") return chineseOf(end == std::string_view::npos ? "" : locale.substr(end));
  // Whole codes are compared, so "deu" does not match "de".
  for (const auto& [code, value] : kCodes)
    if (language == code) return value;
  return SystemLanguage::Unknown;
}

}  // namespace engine
