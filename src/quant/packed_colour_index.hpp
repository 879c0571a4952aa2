#pragma once
// Numbers 24-bit colours 0, 1, 2, ... in the order they are first seen: an open-addressing hash
// table of (colour, number) pairs, kept at most 60% full. A 640 px photo's table takes 2 MB and
// each lookup reads one cache line, which a prefetch can bring in ahead of time. A direct table
// of 8 x 8 x 8-colour blocks kept neighbouring colours together, but a photo whose colours spread
// over many blocks touched four times the memory (8 MB for the square sample photo); at the
// game's 640 px its page faults and cache misses cost more than the locality won elsewhere.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace tavo::base::color {

class PackedColourIndex {
 public:
  // `expected`: about how many colours may come; the pixel count is a fine guess.
  explicit PackedColourIndex(std::size_t expected) {
    const std::size_t wanted = std::min<std::size_t>(expected, kTypicalMost) * 2;
    resize(std::max<std::size_t>(std::bit_ceil(wanted), 64));
  }

  // The id of the 0xRRGGBB colour, numbering it first if it is new.
  int32_t idOf(uint32_t rgb) {
    for (std::size_t s = slotOf(rgb);; s = (s + 1) & mask_) {
      const uint64_t entry = slots_[s];
      if (entry == kEmpty) return add(rgb, s);
      if (static_cast<uint32_t>(entry) == rgb + 1) return static_cast<int32_t>(entry >> 32);
    }
  }

  // Starts loading the slot of a colour looked up a little later, so that lookups overlap
  // instead of waiting for memory one by one.
  void prefetch(uint32_t rgb) const { __builtin_prefetch(&slots_[slotOf(rgb)]); }

  std::size_t size() const { return static_cast<std::size_t>(count_); }

 private:
  static constexpr uint64_t kEmpty = 0;  // a slot holds id << 32 | (colour + 1)
  // Photos at the game's download size have up to about this many colours.
  static constexpr std::size_t kTypicalMost = std::size_t{1} << 17;

  std::size_t slotOf(uint32_t rgb) const { return (rgb * 0x9E3779B1u) >> shift_; }

  int32_t add(uint32_t rgb, std::size_t slot) {
    if ((static_cast<std::size_t>(count_) + 1) * 5 > slots_.size() * 3) {
      resize(slots_.size() * 2);
      slot = slotOf(rgb);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & mask_;
    }
    slots_[slot] = static_cast<uint64_t>(count_) << 32 | (rgb + 1);
    return count_++;
  }

  void resize(std::size_t capacity) {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 32 - std::countr_zero(capacity);
    for (const uint64_t entry : old) {
      if (entry == kEmpty) continue;
      std::size_t s = slotOf(static_cast<uint32_t>(entry) - 1);
      while (slots_[s] != kEmpty) s = (s + 1) & mask_;
      slots_[s] = entry;
    }
  }

  std::vector<uint64_t> slots_;
  std::size_t mask_ = 0;
  int shift_ = 32;
  int32_t count_ = 0;
};

}  // namespace tavo::base::color
