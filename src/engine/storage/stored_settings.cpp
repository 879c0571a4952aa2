/*
 * Keeps the settings in a map that is filled from a JSON file when the store is first asked for.
 * Getters and setters touch only that map, so a change reaches the disk when save() writes the
 * whole map back, and not before. A value is either a 32-bit integer or a text, and reading it as
 * the other kind gives the caller's default. Exceptions while reading or writing the file are
 * caught and logged.
 */
#include "engine/storage/stored_settings.hpp"

#include "engine/json/mapping.hpp"
#include "engine/json/utf8.hpp"
#include "engine/platform_log.hpp"
#include "engine/storage/app_folder.hpp"
#include "engine/storage/file_system.hpp"

namespace engine {
namespace {

// A local static is built at the first call, so the store can be used even while other globals are
// still being initialised.
std::unique_ptr<StoredSettings>& instance() {
  static std::unique_ptr<StoredSettings> store;
  return store;
}

void logError(const std::string& text) {
  PlatformLog::write(LogSeverity::Error, "StoredSettings " + text);
}

}  // namespace

StoredSettings& StoredSettings::Get() {
  if (!instance()) {
    // The constructor is private, so std::make_unique could not call it.
    instance().reset(new StoredSettings(FileSystem::combine(AppFolder::path(), kFileName)));
    instance()->load();
  }
  return *instance();
}

// Drops changes that were not saved and leaves references from earlier Get() calls dangling.
void StoredSettings::resetInstance() { instance().reset(); }

StoredSettings::StoredSettings(std::string path) : path_(std::move(path)) {}

// A damaged file is reported and the store starts empty rather than failing the game.
void StoredSettings::load() {
  // No file yet is the normal first run: the store stays empty and nothing is logged.
  if (!FileSystem::fileExists(path_)) return;
  try {
    std::vector<uint8_t> bytes = FileSystem::readFile(path_, AppFolder::kMaxSettingsFileBytes);
    json::ParsedValue parsed = json::parse(json::decodeUtf8(bytes));
    if (!parsed.ok() || !parsed.value.isObject()) {
      logError("ignores " + path_ + ": " + (parsed.ok() ? "not a JSON object" : parsed.error));
      return;
    }
    // Entries that are neither texts nor convertible to int32_t are skipped. As save() writes only
    // what is in values_, they disappear from the file at the next save.
    for (const auto& [key, value] : parsed.value.members()) {
      int32_t number = 0;
      if (value.isString()) {
        values_[key] = value.text();
      } else if (json::Convert<int32_t>::from(value, number)) {
        values_[key] = number;
      }
    }
  } catch (const std::exception& e) {
    logError("cannot read " + path_ + ": " + e.what());
  }
}

bool StoredSettings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t StoredSettings::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  // The kind must match exactly: a text "5" under the key gives the default, not 5, although
  // hasKey() says true.
  const int32_t* v = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string StoredSettings::getString(const std::string& key,
                                      const std::string& defaultValue) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void StoredSettings::setInt(const std::string& key, int32_t value) { values_[key] = value; }

void StoredSettings::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

void StoredSettings::deleteKey(const std::string& key) { values_.erase(key); }

bool StoredSettings::save() const {
  json::Value document = json::Value::object();
  // The map iterates in key order, so equal contents are written in the same order.
  for (const auto& [key, value] : values_) {
    json::Value v = std::holds_alternative<int32_t>(value)
                        ? json::Convert<int32_t>::to(std::get<int32_t>(value))
                        : json::Value::string(std::get<std::string>(value));
    document.members().emplace_back(key, std::move(v));
  }
  try {
    std::string text = json::write(document);
    FileSystem::writeFileAtomically(path_,
                                    {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return true;
  } catch (const std::exception& e) {
    logError("cannot save " + path_ + ": " + e.what());
    return false;
  }
}

}  // namespace engine
