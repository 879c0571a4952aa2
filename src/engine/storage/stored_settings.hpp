#pragma once
// The stored-settings store: integers and texts under string keys, kept in memory and written to
// "prefs.json" in the app folder by save(). A process-wide singleton, not an engine service:
// loaded from the app folder in force at the first Get() and kept until the process ends. It has
// no lock: every caller is on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StoredSettings {
 public:
  static constexpr const char* kFileName = "prefs.json";

  static StoredSettings& Get();
  // For tests: the next Get() loads a fresh store from the app folder in force then.
  static void resetInstance();

  bool hasKey(const std::string& key) const;
  // The value stored under the key, or the default when absent or stored as the other kind.
  int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;
  void setInt(const std::string& key, int32_t value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);
  // Writes the store to its file; false (and an error logged) when it could not be written.
  bool save() const;

  const std::string& filePath() const { return path_; }

 private:
  explicit StoredSettings(std::string path);
  void load();

  std::string path_;
  std::map<std::string, std::variant<int32_t, std::string>> values_;
};

}  // namespace engine
