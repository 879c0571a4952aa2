#include "screens/select/collection_order.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/json/value.hpp"
#include "media/unsplash/unsplash_collection.hpp"

namespace tavo::game::coloring::quorvel::screen {

using media::provider::ICollection;

namespace {

constexpr const char* kDescriptionWithoutOne = "{\"order\": 9999}";

// (0, order) for a description that is a JSON object (an object that names no whole number
// "order" counts as 0), (1, 0) for one that is not.
std::pair<int, int> sortKey(const ICollection& collection) {
  const auto parsed = engine::json::parse(collection.getDescription());
  if (!parsed.ok() || !parsed.value.isObject()) return {1, 0};
  const engine::json::Value* order = parsed.value.find("order");
  int number = 0;
  if (order && order->isNumber()) {
    const std::string& text = order->text();
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
      number = 0;
  }
  return {0, number};
}

}  // namespace

void sortCollectionsByOrder(std::vector<std::shared_ptr<ICollection>>& collections) {
  for (const auto& collection : collections)
    if (auto* online =
            dynamic_cast<media::provider::unsplash::UnsplashCollection*>(collection.get());
        online && online->getDescription().empty())
      online->setDescription(kDescriptionWithoutOne);
  // Each key is computed once: parsing is the expensive part of a comparison.
  std::vector<std::pair<std::pair<int, int>, std::shared_ptr<ICollection>>> keyed;
  keyed.reserve(collections.size());
  for (auto& collection : collections)
    keyed.emplace_back(collection ? sortKey(*collection) : std::pair{1, 0}, std::move(collection));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) collections[i] = std::move(keyed[i].second);
}

}  // namespace tavo::game::coloring::quorvel::screen
