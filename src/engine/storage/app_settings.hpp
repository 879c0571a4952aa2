#pragma once
// Settings a user or a test may change. Every setting has the published app's value as its
// default; a QUORVEL_<NAME> environment variable (name upper-cased) or the member <name> of
// "settings.json" in the app folder overrides it, the environment first.
#include <string>
#include <string_view>

namespace engine {

struct Setting {
  std::string_view name;          // member name in settings.json, e.g. "photo_api_base"
  std::string_view defaultValue;  // the published app's value
  bool secret = false;            // never logged, never shown
};

class AppSettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // The value in force. A settings.json that cannot be read is logged once per read and
  // ignored; a member that is not a string or a number is ignored.
  static std::string get(const Setting& setting);
  // The text to put in a log line for the setting's value: the value, or "<secret>".
  static std::string describe(const Setting& setting);
  // "QUORVEL_" + the name in upper case, with '-' and '.' as '_'.
  static std::string environmentName(const Setting& setting);
};

}  // namespace engine
