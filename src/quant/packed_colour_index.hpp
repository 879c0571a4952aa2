#pragma once
// Numbers 24-bit colours 0, 1, 2, ... in the order they are first seen. A direct table of all
// 2^24 colours in blocks of 8 x 8 x 8 neighbouring colours, each made when first touched: a
// photo's neighbouring pixels have neighbouring colours, so lookups keep to a few hot blocks where
// a hash table would send each one to a random place in memory.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavo::base::color {

class PackedColourIndex {
 public:
  PackedColourIndex() : blocks_(kBlocks) {}

  // The id of the 0xRRGGBB colour, numbering it first if it is new.
  int32_t idOf(uint32_t rgb) {
    std::unique_ptr<int32_t[]>& block = blocks_[high(rgb)];
    if (!block) {
      block = std::make_unique<int32_t[]>(kBlockSize);
      std::fill_n(block.get(), kBlockSize, -1);
    }
    int32_t& id = block[low(rgb)];
    if (id < 0) id = count_++;
    return id;
  }

  // Starts loading the entry of a colour looked up a little later, so that lookups of pixels
  // whose colours lie in different blocks overlap instead of waiting for memory one by one.
  void prefetch(uint32_t rgb) const {
    if (const int32_t* block = blocks_[high(rgb)].get()) __builtin_prefetch(block + low(rgb));
  }

  std::size_t size() const { return static_cast<std::size_t>(count_); }

 private:
  static constexpr std::size_t kBlocks = 1 << 15;
  static constexpr std::size_t kBlockSize = 512;

  static uint32_t high(uint32_t rgb) {
    return (rgb >> 19 & 31u) << 10 | (rgb >> 11 & 31u) << 5 | (rgb >> 3 & 31u);
  }
  static uint32_t low(uint32_t rgb) {
    return (rgb >> 16 & 7u) << 6 | (rgb >> 8 & 7u) << 3 | (rgb & 7u);
  }

  std::vector<std::unique_ptr<int32_t[]>> blocks_;
  int32_t count_ = 0;
};

}  // namespace tavo::base::color
