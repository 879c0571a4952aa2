#pragma once
// The position of each region in the page's list of regions, found by the region's address.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavo::game::coloring::quorvel {

class ColoringGroup;

// Open addressing with a multiplicative hash on a table of at least twice the list's size: the
// standard map divides for every lookup and keeps a node per entry, which cost more than the
// few thousand lookups of an outline stage themselves.
class RegionNumbers {
 public:
  static constexpr int32_t kNone = -1;

  // `regions` are not null; a region listed twice keeps its first position.
  explicit RegionNumbers(const std::vector<ColoringGroup*>& regions);

  // The position of `region` in the list, or kNone.
  int32_t find(const ColoringGroup* region) const {
    for (size_t slot = slotOf(region);; slot = (slot + 1) & mask_) {
      const Entry& entry = entries_[slot];
      if (entry.region == region || entry.region == nullptr) return entry.number;
    }
  }

 private:
  struct Entry {
    const ColoringGroup* region = nullptr;
    int32_t number = kNone;
  };

  // The top bits of the address times a large odd constant: they depend on all of its bits.
  size_t slotOf(const ColoringGroup* region) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(region)) * 0x9E3779B97F4A7C15ull) >>
                  shift_);
  }

  int shift_;    // 64 less the table's size in bits
  size_t mask_;  // the table's size less one
  std::vector<Entry> entries_;
};

}  // namespace tavo::game::coloring::quorvel
