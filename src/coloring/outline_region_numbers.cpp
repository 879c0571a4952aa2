/*
 * Fills a linear-probing table that maps region addresses to list positions.
 */
#include "coloring/outline_region_numbers.hpp"

namespace tavo::game::coloring::quorvel {

RegionNumbers::RegionNumbers(const std::vector<ColoringGroup*>& regions) {
  // Three regions need at least 6 slots, so `bits` stops at 3, giving 8. The spare slots end every
  // failed search.
  int bits = 1;
  while ((size_t(1) << bits) < 2 * regions.size()) ++bits;
  shift_ = 64 - bits;
  mask_ = (size_t(1) << bits) - 1;
  entries_.resize(mask_ + 1);
  for (size_t r = 0; r < regions.size(); ++r) {
    size_t slot = slotOf(regions[r]);
    while (entries_[slot].region != nullptr && entries_[slot].region != regions[r])
      slot = (slot + 1) & mask_;
    if (entries_[slot].region == nullptr) entries_[slot] = {regions[r], int32_t(r)};
  }
}

}  // namespace tavo::game::coloring::quorvel
