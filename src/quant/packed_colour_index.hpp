#pragma once
// Numbers 24-bit colours 0, 1, 2, ... in the order they are first seen. A direct table of all
// 2^24 colours in blocks of 4 x 4 x 4 neighbouring colours, each made when first touched: a
// photo's neighbouring pixels have neighbouring colours, so lookups keep to a few hot blocks where
// a hash table would send each one to a random place in memory. Blocks are carved in order from
// chunks small enough for the allocator to hand the same memory back on the next picture,
// instead of fresh pages that fault. Blocks of 8 x 8 x 8 colours were mostly empty: three times
// the memory, and a cache miss on nearly every new colour.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavo::base::color {

class PackedColourIndex {
 public:
  PackedColourIndex() : blockOf_(kBlocks, 0) {}

  // The id of the 0xRRGGBB colour, numbering it first if it is new.
  int32_t idOf(uint32_t rgb) {
    uint32_t& block = blockOf_[high(rgb)];
    if (block == 0) block = newBlock();
    int32_t& id = entry(block, low(rgb));
    if (id < 0) id = count_++;
    return id;
  }

  // Starts loading the entry of a colour looked up a little later, so that lookups of pixels
  // whose colours lie in different blocks overlap instead of waiting for memory one by one.
  void prefetch(uint32_t rgb) const {
    if (const uint32_t block = blockOf_[high(rgb)]) __builtin_prefetch(&entry(block, low(rgb)));
  }

  std::size_t size() const { return static_cast<std::size_t>(count_); }

 private:
  static constexpr std::size_t kBlocks = 1 << 18;     // 64 per channel
  static constexpr std::size_t kBlockSize = 64;       // 4 per channel
  static constexpr std::size_t kBlocksPerChunk = 64;  // 16 KB

  static uint32_t high(uint32_t rgb) {
    return (rgb >> 18 & 63u) << 12 | (rgb >> 10 & 63u) << 6 | (rgb >> 2 & 63u);
  }
  static uint32_t low(uint32_t rgb) {
    return (rgb >> 16 & 3u) << 4 | (rgb >> 8 & 3u) << 2 | (rgb & 3u);
  }

  // Blocks are numbered from 1; 0 in blockOf_ is none yet.
  int32_t& entry(uint32_t block, uint32_t low) const {
    const std::size_t b = block - 1;
    return chunks_[b / kBlocksPerChunk][(b % kBlocksPerChunk) * kBlockSize + low];
  }

  uint32_t newBlock() {
    if (blocks_ % kBlocksPerChunk == 0)
      chunks_.push_back(std::make_unique_for_overwrite<int32_t[]>(kBlocksPerChunk * kBlockSize));
    const uint32_t block = ++blocks_;
    std::fill_n(&entry(block, 0), kBlockSize, -1);
    return block;
  }

  std::vector<uint32_t> blockOf_;
  std::vector<std::unique_ptr<int32_t[]>> chunks_;
  uint32_t blocks_ = 0;
  int32_t count_ = 0;
};

}  // namespace tavo::base::color
