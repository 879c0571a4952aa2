#pragma once
// A screen's extras and saved state: text keys to an int, a float, a bool, a text or any object.
// A key is put at most once; putting it again is refused (logged) and keeps the first value, so
// a bundle is cleared before it is refilled.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tavo::base::app {

class Bundle {
 public:
  using Value = std::variant<int32_t, float, bool, std::string, std::any>;

  virtual ~Bundle() = default;

  // False, with an error in the log, when the key is there already.
  bool PutExtra(const std::string& name, Value value);
  bool PutExtra(const std::string& name, const char* text) { return PutExtra(name, std::string(text)); }

  bool hasExtra(std::string_view name) const;
  // The value, or null for an absent key.
  const Value* getExtra(std::string_view name) const;
  // The stored value, or the default when the key is absent (or holds another kind of value:
  // logged).
  int32_t GetIntExtra(std::string_view name, int32_t valueDefault) const;
  float GetFloatExtra(std::string_view name, float valueDefault) const;
  bool GetBooleanExtra(std::string_view name, bool valueDefault) const;
  // The stored text, or the empty text.
  std::string GetStringExtra(std::string_view name) const;
  void Clear() { extras.clear(); }

  std::map<std::string, Value, std::less<>> extras;

 private:
  template <class T>
  T get(std::string_view name, T valueDefault) const;
};

}  // namespace tavo::base::app
