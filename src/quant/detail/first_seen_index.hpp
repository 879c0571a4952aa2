#pragma once
// Numbers keys 0, 1, 2, ... in the order they are first seen: an open-addressing hash table with
// linear probing that keeps its load at most one half.
#include <bit>
#include <cstdint>
#include <vector>

namespace tavo::base::color {

template <class Key, class Hash>
class FirstSeenIndex {
 public:
  explicit FirstSeenIndex(std::size_t expected) { rehash(std::bit_ceil(expected * 2 + 16)); }

  // The id of `key`, numbering it first if it is new.
  int32_t idOf(const Key& key) {
    std::size_t slot = Hash{}(key)&mask_;
    while (true) {
      Slot& s = slots_[slot];
      if (s.id < 0) break;
      if (s.key == key) return s.id;
      slot = (slot + 1) & mask_;
    }
    const auto id = static_cast<int32_t>(count_++);
    slots_[slot] = {key, id};
    if (count_ * 2 > slots_.size()) rehash(slots_.size() * 2);
    return id;
  }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    Key key{};
    int32_t id = -1;
  };

  void rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    mask_ = capacity - 1;
    for (const Slot& s : old) {
      if (s.id < 0) continue;
      std::size_t slot = Hash{}(s.key) & mask_;
      while (slots_[slot].id >= 0) slot = (slot + 1) & mask_;
      slots_[slot] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace tavo::base::color
