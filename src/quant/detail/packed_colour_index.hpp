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
      : colours_(std::make_unique_for_overwrite<uint32_t[]>(spareOne(most))),
        firstSeenAt_(std::make_unique_for_overwrite<int32_t[]>(spareOne(most))) {
    const std::size_t wanted = std::min<std::size_t>(most, kTypicalMost) * 2;
    resize(std::max<std::size_t>(std::bit_ceil(wanted), 64));
  }

  // ids[k] = the id of the 0xRRGGBB colour rgb[k], numbering it first if it is new, for a run of
  // colours seen at positions `position`, `position` + 1, ...
  // The slots of all of them are requested first, so that their loads from memory overlap.
  // In a photo about one pixel in three brings a new colour, too often and too irregularly for a
  // branch on it to be predicted; so a colour found in or missing from its home slot is settled
  // without one: the slot and the next colour of the lists are written either way, and the count
  // grows only for a new colour. Only a slot held by another colour branches off, to walk on to
  // the slot that settles it.
  void number(std::span<const uint32_t> rgb, std::size_t position, int32_t* ids) {
    while (count_ + rgb.size() > growAt_) resize(slots_.size() * 2);
    for (const uint32_t c : rgb) __builtin_prefetch(&slots_[slotOf(c | kHeld)]);
    // Locals, which stay in registers (the stores of ids could alias the members).
    uint64_t* const slots = slots_.data();
    uint32_t* const colours = colours_.get();
    int32_t* const firstSeenAt = firstSeenAt_.get();
    std::size_t count = count_;
    for (std::size_t k = 0; k < rgb.size(); ++k) {
      const uint32_t key = rgb[k] | kHeld;
      std::size_t s = slotOf(key);
      uint64_t entry = slots[s];
      uint32_t diff = static_cast<uint32_t>(entry) ^ key;
      colours[count] = rgb[k];
      firstSeenAt[count] = static_cast<int32_t>(position + k);
      if (heldByAnother(diff)) [[unlikely]] {
        do {
          s = (s + 1) & mask_;
          entry = slots[s];
          diff = static_cast<uint32_t>(entry) ^ key;
        } while (heldByAnother(diff));
      }
      const uint64_t isNew = diff >> 24;  // 1 for an empty slot, 0 for the colour's own
      const uint64_t kept = entry | (entryOf(key, count) & (0 - isNew));
      slots[s] = kept;
      count += isNew;
      ids[k] = static_cast<int32_t>(kept >> 32);
    }
    count_ = count;
  }

  std::size_t size() const { return count_; }
  // The colours in the order they were numbered.
  std::span<const uint32_t> colours() const { return {colours_.get(), count_}; }
  // The position where each of them was first seen.
  std::span<const int32_t> firstSeenAt() const { return {firstSeenAt_.get(), count_}; }

 private:
  // A slot holds id << 32 | colour | kHeld, or 0 when empty. A slot's low half xor a key is then
  // 0 when the slot holds that colour, the key itself (kHeld set) when the slot is empty, and
  // below kHeld but not 0 when it holds another colour.
  static constexpr uint64_t kEmpty = 0;
  static constexpr uint32_t kHeld = uint32_t{1} << 24;
  // Photos at the game's download size have up to about this many colours.
  static constexpr std::size_t kTypicalMost = std::size_t{1} << 17;
  static constexpr std::size_t kAllColours = std::size_t{1} << 24;

  static uint64_t entryOf(uint32_t key, std::size_t id) {
    return static_cast<uint64_t>(id) << 32 | key;
  }
  static bool heldByAnother(uint32_t diff) { return diff - 1 < kHeld - 1; }

  // The top bits of a 64-bit product: on every sample photo fewer probes past the home slot than
  // with a 32-bit product (chelsea: 0.08 a pixel instead of 1.07), and on three of four fewer
  // than with a well-mixed hash.
  std::size_t slotOf(uint32_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  static std::size_t spareOne(std::size_t most) { return std::min(most, kAllColours) + 1; }

  void resize(std::size_t capacity) {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    growAt_ = capacity / 5 * 3;
    for (const uint64_t entry : old) {
      if (entry == kEmpty) continue;
      std::size_t s = slotOf(static_cast<uint32_t>(entry));
      while (slots_[s] != kEmpty) s = (s + 1) & mask_;
      slots_[s] = entry;
    }
  }

  std::vector<uint64_t> slots_;
  // One spare at the end of each for the unconditional writes.
  std::unique_ptr<uint32_t[]> colours_;
  std::unique_ptr<int32_t[]> firstSeenAt_;
  std::size_t mask_ = 0;
  std::size_t growAt_ = 0;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace tavo::base::color
