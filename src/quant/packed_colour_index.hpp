#pragma once
// Numbers 24-bit colours 0, 1, 2, ... in the order they are first seen. A direct table of all
// 2^24 colours in blocks of 8 x 8 x 8 neighbouring colours, made when first touched: a photo's
// neighbouring pixels have neighbouring colours, so lookups stay within a few hot blocks, where a
// hash table would send every one of them to a random place in memory.
#include <cstdint>
#include <vector>

namespace tavo::base::color {

class PackedColourIndex {
 public:
  PackedColourIndex() : blockBase_(kBlocks, -1) {}

  // The id of the 0xRRGGBB colour, numbering it first if it is new.
  int32_t idOf(uint32_t rgb) {
    const uint32_t high = (rgb >> 19 & 31u) << 10 | (rgb >> 11 & 31u) << 5 | (rgb >> 3 & 31u);
    const uint32_t low = (rgb >> 16 & 7u) << 6 | (rgb >> 8 & 7u) << 3 | (rgb & 7u);
    int32_t base = blockBase_[high];
    if (base < 0) {
      base = static_cast<int32_t>(ids_.size());
      blockBase_[high] = base;
      ids_.resize(ids_.size() + kBlock, -1);
    }
    int32_t& id = ids_[static_cast<std::size_t>(base) + low];
    if (id < 0) id = count_++;
    return id;
  }

  std::size_t size() const { return static_cast<std::size_t>(count_); }

 private:
  static constexpr std::size_t kBlocks = 1 << 15;
  static constexpr std::size_t kBlock = 512;

  std::vector<int32_t> blockBase_;  // per block of high bits, its start in ids_, or -1
  std::vector<int32_t> ids_;
  int32_t count_ = 0;
};

}  // namespace tavo::base::color
