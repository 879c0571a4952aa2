#pragma once
// Reader of the settings file the platform keeps for the app (an Android shared-preferences XML
// file), where the consent SDK leaves its answers.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/platform_preferences.hpp"

namespace pugi {
class xml_document;
}

namespace tavo::base::io {

class SharedPreferences {
 public:
  static constexpr const char* TAG = "SharedPreferences";
  static constexpr engine::Setting kApplicationIdentifier = engine::kApplicationIdentifier;

  // "/data/data/<id>/shared_prefs/<id>_preferences.xml"; on the desktop "/data/data" is the app
  // folder, so the consent stand-in writes where this reads.
  static std::string DefaultSharedPreferencesPath();
  static SharedPreferences GetDefaultSharedPreferences();
  // A relative name is taken under the files folder.
  static SharedPreferences GetSharedPreferences(const std::string& filename);

  // Text that is empty or not XML gives an empty document: every lookup gives its default.
  explicit SharedPreferences(const std::string& data);
  ~SharedPreferences();
  SharedPreferences(SharedPreferences&&) noexcept;
  SharedPreferences& operator=(SharedPreferences&&) noexcept;

  // The text of the first <string name="key"> element.
  std::string GetString(const std::string& key, const std::string& defValue) const;
  // The same element's text as a decimal int; only <string> elements are looked at.
  int32_t GetInt(const std::string& key, int32_t defValue) const;

 private:
  static SharedPreferences readFile(const std::string& path);
  // The element's text, or none.
  std::unique_ptr<std::string> findString(const std::string& key) const;

  std::unique_ptr<pugi::xml_document> xmlDoc;
};

}  // namespace tavo::base::io
