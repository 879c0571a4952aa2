/*
 * Reads the string tables from a folder of JSON files and answers text lookups from memory. The
 * initialize method loads the folder once, with locales.json first because it names the table
 * files, and fills the locale list, the fallback code and the nested table maps. Lookups go
 * through getString, which tries the selected locale, then the fallback, each by way of find.
 * Before loading, a lookup finds no tables and returns the entry's own key.
 */
#include "engine/locale/localization.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/json/value.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/file_system.hpp"

namespace engine::locale {

namespace {

constexpr size_t kMaxFileBytes = size_t(4) << 20;  // a table of every text of the game is ~40 KB

void logError(const std::string& line) { PlatformLog::write(LogSeverity::Error, "Localization: " + line); }

// The file's JSON object, or null (logged) when it cannot be read as one.
std::optional<json::Value> readObject(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = FileSystem::readFile(path, kMaxFileBytes);
    json::ParsedValue parsed = json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed.ok()) {
      logError("\"" + path + "\" is not JSON: " + parsed.error);
      return std::nullopt;
    }
    if (!parsed.value.isObject()) {
      logError("\"" + path + "\" is not a JSON object");
      return std::nullopt;
    }
    // The value is a member of a local, so without the explicit move it would be copied into the
    // result.
    return std::move(parsed.value);
  } catch (const std::system_error& e) {
    logError("cannot read \"" + path + "\": " + e.what());
    return std::nullopt;
  }
}

}  // namespace

Localization& Localization::of(Engine& engine) { return engine.services().get<Localization>(); }

std::string Localization::folder() {
  // A variable that is set but empty counts as unset.
  const char* chosen = std::getenv("QUORVEL_STRINGS");
  return chosen && *chosen ? chosen : QUORVEL_STRINGS_FOLDER;
}

void Localization::initialize() {
  if (initialized_) return;
  load(folder());
  initialized_ = true;
}

void Localization::load(const std::string& root) {
  const auto index = readObject(FileSystem::combine(root, "locales.json"));
  // The table names come from the index, so without it nothing is loaded.
  if (!index) return;
  if (const json::Value* fallback = index->find("fallback"); fallback && fallback->isString())
    fallback_ = fallback->text();
  if (const json::Value* locales = index->find("locales"); locales && locales->isArray())
    for (const json::Value& locale : locales->items()) {
      const json::Value* code = locale.find("code");
      const json::Value* name = locale.find("name");
      // An entry without both strings is skipped and takes no index: if the second of three has no
      // name, the third is selected with index 1.
      if (code && code->isString() && name && name->isString())
        locales_.push_back({code->text(), name->text()});
    }
  const json::Value* tables = index->find("tables");
  if (!tables || !tables->isArray()) return;
  for (const json::Value& name : tables->items()) {
    if (!name.isString()) continue;
    const auto file = readObject(FileSystem::combine(root, name.text() + ".json"));
    if (!file) continue;
    // Reached only once the file was read, so a table that failed to load leaves no empty map
    // behind and the others still load.
    Table& table = tables_[name.text()];
    for (const auto& [entry, texts] : file->members())
      for (const auto& [code, text] : texts.members())
        if (text.isString()) table[entry][code] = text.text();
  }
}

const LocaleInfo* Localization::selectedLocale() const {
  // The bounds check also covers an empty list, where the initial index 0 is already out of range.
  return selected_ < locales_.size() ? &locales_[selected_] : nullptr;
}

void Localization::setSelectedLocale(size_t index) {
  if (index >= locales_.size()) return;
  // Selecting the current locale again also tells the listeners.
  selected_ = index;
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener();
}

// Null when the table, the entry or the locale code is unknown. Otherwise the pointer leads into
// the stored table, with no copy made.
const std::string* Localization::find(std::string_view table, std::string_view entry, std::string_view code) const {
  const auto t = tables_.find(table);
  if (t == tables_.end()) return nullptr;
  const auto e = t->second.find(entry);
  if (e == t->second.end()) return nullptr;
  const auto text = e->second.find(code);
  return text == e->second.end() ? nullptr : &text->second;
}

std::string Localization::getString(std::string_view table, std::string_view entry) const {
  if (const LocaleInfo* locale = selectedLocale())
    if (const std::string* text = find(table, entry, locale->code)) return *text;
  if (const std::string* text = find(table, entry, fallback_)) return *text;
  std::string key = std::string(table) + "/" + std::string(entry);
  // Reported once per table and entry, whichever locale was selected at the time.
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), key) == reportedMissing_.end()) {
    logError("no text for \"" + std::string(entry) + "\" in table \"" + std::string(table) + "\"");
    reportedMissing_.push_back(std::move(key));
  }
  return std::string(entry);
}

Localization::ListenerId Localization::addSelectedLocaleListener(std::function<void()> listener) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a later listener.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Localization::removeSelectedLocaleListener(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::locale
