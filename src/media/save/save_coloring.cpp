/*
 * Looks up one key of the record: a missing key gives nothing, a non-text value an empty text.
 */
#include "media/save/save_coloring.hpp"

namespace tavo::media::provider::save {

std::optional<std::string> SaveColoring::textOf(const std::string& key) const {
  auto it = find(key);
  if (it == end()) return std::nullopt;
  return it->second.isString() ? it->second.text() : std::string();
}

}  // namespace tavo::media::provider::save
