/*
 * Stores and reads back typed values by text key. The typed getters all go through get(), which
 * looks the key up with getExtra() and falls back to the caller's default.
 */
#include "app/frame/bundle.hpp"

#include "support/loger.hpp"

namespace tavo::base::app {

namespace {

constexpr const char* kTag = "Bundle";

}  // namespace

bool Bundle::PutExtra(const std::string& name, Value value) {
  // emplace() leaves an existing entry as it is, and its `second` tells whether the key was new.
  if (!extras.emplace(name, std::move(value)).second) {
    log::Loger::get().e(kTag, "Key \"" + name + "\" is in the bundle already; clear the bundle before refilling it");
    return false;
  }
  return true;
}

bool Bundle::hasExtra(std::string_view name) const { return extras.find(name) != extras.end(); }

// The pointer leads into the map itself, so it must not be used after Clear().
const Bundle::Value* Bundle::getExtra(std::string_view name) const {
  const auto it = extras.find(name);
  return it == extras.end() ? nullptr : &it->second;
}

template <class T>
T Bundle::get(std::string_view name, T valueDefault) const {
  const Value* value = getExtra(name);
  if (!value) return valueDefault;
  // The type must match exactly, with no conversion: an int32_t 5 read through GetFloatExtra()
  // logs an error and gives the default.
  if (const T* typed = std::get_if<T>(value)) return *typed;
  log::Loger::get().e(kTag, "Key \"" + std::string(name) + "\" holds another kind of value");
  return valueDefault;
}

int32_t Bundle::GetIntExtra(std::string_view name, int32_t valueDefault) const { return get(name, valueDefault); }
float Bundle::GetFloatExtra(std::string_view name, float valueDefault) const { return get(name, valueDefault); }
bool Bundle::GetBooleanExtra(std::string_view name, bool valueDefault) const { return get(name, valueDefault); }
std::string Bundle::GetStringExtra(std::string_view name) const { return get(name, std::string()); }

}  // namespace tavo::base::app
