#pragma once
// A list that refuses duplicates, in insertion order.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace tavo::base {

template <typename T>
class ArrayUniqueList {
 public:
  // False, and nothing added, when `e` is already present.
  bool Add(const T& e) {
    if (contains(e)) return false;
    items.push_back(e);
    return true;
  }
  template <typename Collection>
  bool AddAll(const Collection& collection) {
    for (const T& e : collection) Add(e);
    return true;
  }
  // Adds the missing elements from the last array element to the first.
  bool addAllReverce(std::span<const T> array) {
    for (auto it = array.rbegin(); it != array.rend(); ++it) Add(*it);
    return true;
  }

  bool contains(const T& e) const { return std::find(items.begin(), items.end(), e) != items.end(); }
  size_t size() const { return items.size(); }
  bool isEmpty() const { return items.empty(); }
  const T& get(size_t i) const { return items[i]; }
  void clear() { items.clear(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

 private:
  std::vector<T> items;
};

}  // namespace tavo::base
