/*
 * Resolves a setting by asking the environment, then the settings file, then the built-in default,
 * stopping at the first answer. Nothing is cached, so the file is read and parsed again whenever
 * the environment has no value.
 */
#include "engine/storage/app_settings.hpp"

#include <cctype>
#include <cstdlib>

#include "engine/json/utf8.hpp"
#include "engine/json/value.hpp"
#include "engine/platform_log.hpp"
#include "engine/storage/app_folder.hpp"
#include "engine/storage/file_system.hpp"

namespace engine {
namespace {

// The member as text, when settings.json has it as a string or a number.
std::optional<std::string> fromSettingsFile(std::string_view name) {
  const std::string path = FileSystem::combine(AppFolder::path(), AppSettings::kFileName);
  if (!FileSystem::fileExists(path)) return std::nullopt;
  // An oversized or unreadable file throws and ends in the handler below, so the caller still gets
  // its default.
  try {
    json::ParsedValue parsed =
        json::parse(json::decodeUtf8(FileSystem::readFile(path, AppFolder::kMaxSettingsFileBytes)));
    if (!parsed.ok() || !parsed.value.isObject()) {
      PlatformLog::write(LogSeverity::Error,
                         "AppSettings ignores " + path + ": " +
                             (parsed.ok() ? "not a JSON object" : parsed.error));
      return std::nullopt;
    }
    const json::Value* member = parsed.value.find(name);
    if (member && (member->isString() || member->isNumber())) return member->text();
  } catch (const std::exception& e) {
    PlatformLog::write(LogSeverity::Error, "AppSettings cannot read " + path + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace

std::string AppSettings::environmentName(const Setting& setting) {
  std::string name = "QUORVEL_";
  // "photo_api_base" gives "QUORVEL_PHOTO_API_BASE". Names that differ only in case or in '-', '.'
  // and '_' share one variable.
  for (char c : setting.name)
    name += (c == '-' || c == '.') ? '_'
                                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string AppSettings::get(const Setting& setting) {
  // A variable that is set but empty still counts and yields an empty value.
  if (const char* value = std::getenv(environmentName(setting).c_str())) return value;
  if (auto value = fromSettingsFile(setting.name)) return *value;
  return std::string(setting.defaultValue);
}

std::string AppSettings::describe(const Setting& setting) {
  // For a secret, get is not even called.
  return setting.secret ? "<secret>" : get(setting);
}

}  // namespace engine
