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
#include <memory>
#include <span>
#include <vector>

namespace tavo::base::color {

class PackedColourIndex {
 public:
  // `most`: at least as many as the colours that will come; the pixel count will do.
  explicit PackedColourIndex(std::size_t most)
      : colours_(std::make_unique_for_overwrite<uint32_t[]>(
            std::min<std::size_t>(most, kAllColours) + 1)) {
    const std::size_t wanted = std::min<std::size_t>(most, kTypicalMost) * 2;
    resize(std::max<std::size_t>(std::bit_ceil(wanted), 64));
  }

  // The id of the 0xRRGGBB colour, numbering it first if it is new.
  // In a photo about one pixel in three brings a new colour, too often and too irregularly for a
  // branch on it to be predicted; so a colour found in or missing from its home slot is settled
  // without one: the slot and the next colour of the list are written either way, and the count
  // grows only for a new colour.
  int32_t idOf(uint32_t rgb) {
    if (count_ == growAt_) [[unlikely]]
      resize(slots_.size() * 2);
    const std::size_t s = slotOf(rgb);
    const uint64_t entry = slots_[s];
    const auto held = static_cast<uint32_t>(entry);
    // Zero when the slot holds this colour or none: one test, which the compiler cannot split
    // into a branch on each.
    if (std::min(held ^ (rgb + 1), held) != 0) [[unlikely]]
      return probeAfter(s, rgb);
    const uint64_t isNew = held == 0;
    const uint64_t kept = entry | (entryOf(rgb, count_) & (0 - isNew));
    slots_[s] = kept;
    colours_[count_] = rgb;
    count_ += isNew;
    return static_cast<int32_t>(kept >> 32);
  }

  // Starts loading the slot of a colour looked up a little later, so that lookups overlap
  // instead of waiting for memory one by one.
  void prefetch(uint32_t rgb) const { __builtin_prefetch(&slots_[slotOf(rgb)]); }

  std::size_t size() const { return count_; }
  // The colours in the order they were numbered.
  std::span<const uint32_t> colours() const { return {colours_.get(), count_}; }

 private:
  static constexpr uint64_t kEmpty = 0;  // a slot holds id << 32 | (colour + 1)
  // Photos at the game's download size have up to about this many colours.
  static constexpr std::size_t kTypicalMost = std::size_t{1} << 17;
  static constexpr std::size_t kAllColours = std::size_t{1} << 24;

  static uint64_t entryOf(uint32_t rgb, std::size_t id) {
    return static_cast<uint64_t>(id) << 32 | (rgb + 1);
  }

  // The top bits of a 64-bit product: on the sample photos a quarter to a sixth of the probes
  // past the home slot that those of a 32-bit product made, and fewer than a well-mixed hash.
  std::size_t slotOf(uint32_t rgb) const {
    return static_cast<std::size_t>((rgb * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  int32_t probeAfter(std::size_t s, uint32_t rgb) {
    for (s = (s + 1) & mask_;; s = (s + 1) & mask_) {
      const uint64_t entry = slots_[s];
      if (entry == kEmpty) break;
      if (static_cast<uint32_t>(entry) == rgb + 1) return static_cast<int32_t>(entry >> 32);
    }
    slots_[s] = entryOf(rgb, count_);
    colours_[count_] = rgb;
    return static_cast<int32_t>(count_++);
  }

  void resize(std::size_t capacity) {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    growAt_ = capacity / 5 * 3;
    for (const uint64_t entry : old) {
      if (entry == kEmpty) continue;
      std::size_t s = slotOf(static_cast<uint32_t>(entry) - 1);
      while (slots_[s] != kEmpty) s = (s + 1) & mask_;
      slots_[s] = entry;
    }
  }

  std::vector<uint64_t> slots_;
  std::unique_ptr<uint32_t[]> colours_;  // one spare at the end for the unconditional write
  std::size_t mask_ = 0;
  std::size_t growAt_ = 0;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace tavo::base::color
