/*
 * Keeps integers and strings in the engine's stored settings, behind a service that can be
 * swapped. Prefs has no state of its own, so its instances all work on the same store; the score
 * is an ordinary integer under `scoreKey`. Writes save before they return, and getters skip the
 * read when the callback is empty.
 */
#include "io/prefs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/storage/stored_settings.hpp"
#include "support/loger.hpp"

namespace tavo::base::io {
namespace {

std::unique_ptr<IPrefs>& instance() {
  static std::unique_ptr<IPrefs> prefs = std::make_unique<Prefs>();
  return prefs;
}

engine::StoredSettings& store() { return engine::StoredSettings::Get(); }

}  // namespace

IPrefs& Prefs::Get() { return *instance(); }

void Prefs::set(std::unique_ptr<IPrefs> storage) {
  // The previous service is destroyed here, so a reference obtained from `Get` earlier must not be
  // used afterwards.
  instance() = storage ? std::move(storage) : std::make_unique<Prefs>();
}

void Prefs::setScore(int32_t score) { setValue(scoreKey, score); }

void Prefs::addScore(int32_t score, std::function<void(int32_t)> action) {
  // A sum beyond the 32-bit range stays at its end rather than wrapping round to a loss.
  const int64_t exact = int64_t(store().getInt(scoreKey, 0)) + score;
  // Widening one operand made the sum 64-bit: 2147483600 plus 100 is 2147483700, which is stored
  // as 2147483647.
  const int32_t sum = int32_t(std::clamp<int64_t>(exact, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
  setValue(scoreKey, sum);
  // The total is read back after the save, so the callback gets what is stored, not the amount
  // added.
  if (action) action(store().getInt(scoreKey, sum));
}

void Prefs::getScore(int32_t scoreDef, std::function<void(int32_t)> action) {
  if (action) action(store().getInt(scoreKey, scoreDef));
}

void Prefs::setValue(const std::string& key, const std::string& value) {
  store().setString(key, value);
  store().save();
}

void Prefs::getValue(const std::string& key, const std::string& valueDef,
                     std::function<void(const std::string&)> action) {
  if (action) action(store().getString(key, valueDef));
}

void Prefs::setValue(const std::string& key, int32_t value) {
  store().setInt(key, value);
  store().save();
}

void Prefs::getValue(const std::string& key, int32_t valueDef,
                     std::function<void(int32_t)> action) {
  log::Loger::get().d(TAG, fmt::format("getValue key: {0}", key));
  if (action) action(store().getInt(key, valueDef));
}

void Prefs::checkKey(const std::string& key, std::function<void(bool)> action) {
  log::Loger::get().d(TAG, fmt::format("checkKey key: {0}", key));
  if (action) action(store().hasKey(key));
}

}  // namespace tavo::base::io
