#pragma once
// The localisation package: the locales the game is translated into, the string tables with one
// text per locale for every entry, the selected locale, and the lookup of a text by table and
// entry in it. One per engine. The data are files of a folder (assets/strings, or
// $QUORVEL_STRINGS):
//
//   locales.json   {"fallback": "en",
//                   "locales": [{"code": "en", "name": "English"}, {"code": "ru", ...}, ...],
//                   "tables": ["TableStringsBase", ...]}
//   <table>.json   {"swap_share": {"en": "Share", "ru": "Поделиться", ...}, ...}
//
// Locales keep the file's order, the first one being the package's default. A text missing in
// the selected locale is the fallback locale's; one missing there too is the entry's own key
// (logged once).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::locale {

struct LocaleInfo {
  std::string code;  // "en", "pt-BR"
  std::string name;  // "English", "Português (Brasil)"
};

class Localization {
 public:
  using ListenerId = uint64_t;

  Localization() = default;
  static Localization& of(Engine& engine);
  // $QUORVEL_STRINGS, else the game's assets/strings.
  static std::string folder();

  // Loads the folder the first time; afterwards does nothing. The operation completes at once:
  // `initialized()` is true from then on, with no locales when the folder could not be read
  // (logged).
  void initialize();
  bool initialized() const { return initialized_; }

  const std::vector<LocaleInfo>& availableLocales() const { return locales_; }
  // The selected locale, or null when there are none.
  const LocaleInfo* selectedLocale() const;
  // Selects the locale of that index and tells the listeners; an index out of range does
  // nothing.
  void setSelectedLocale(size_t index);

  std::string getString(std::string_view table, std::string_view entry) const;

  // Called after every change of the selected locale.
  ListenerId addSelectedLocaleListener(std::function<void()> listener);
  void removeSelectedLocaleListener(ListenerId id);

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;  // locale code -> text
  using Table = std::map<std::string, Texts, std::less<>>;         // entry -> texts
  void load(const std::string& folder);
  const std::string* find(std::string_view table, std::string_view entry,
                          std::string_view code) const;

  bool initialized_ = false;
  std::vector<LocaleInfo> locales_;
  std::string fallback_;
  size_t selected_ = 0;
  std::map<std::string, Table, std::less<>> tables_;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextListener_ = 1;
  mutable std::vector<std::string> reportedMissing_;
};

}  // namespace engine::locale
