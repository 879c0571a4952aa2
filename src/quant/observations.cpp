#include "quant/observations.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "quant/detail/distinct_grid.hpp"
#include "quant/detail/first_seen_index.hpp"
#include "quant/detail/packed_colour_index.hpp"
#include "support/ext_color.hpp"
#include "support/simd.hpp"

namespace tavo::base::color {

namespace {

// A colour value by its bits, so -0 and 0 (and NaNs) stay apart as they do for equal inputs.
struct ValueBits {
  uint32_t w[3];
  friend bool operator==(const ValueBits&, const ValueBits&) = default;
};

struct ValueBitsHash {
  std::size_t operator()(const ValueBits& v) const {
    uint64_t h = (static_cast<uint64_t>(v.w[0]) << 32 | v.w[1]) * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ (static_cast<uint64_t>(v.w[2]) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

ValueBits bitsOf(const Vec3& v) {
  ValueBits b;
  std::memcpy(b.w, v.data(), sizeof b.w);
  return b;
}

bool wellFormed(std::span<const Vec3> values) {
  for (const Vec3& v : values)
    for (float c : v)
      if (!(std::fabs(c) <= 1e6f)) return false;
  return true;
}

}  // namespace

Observations::Observations(std::span<const Vec3> values) {
  FirstSeenIndex<ValueBits, ValueBitsHash> index(std::min<std::size_t>(values.size(), 1 << 16));
  distinctIndex_.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int32_t id = index.idOf(bitsOf(values[i]));
    if (static_cast<std::size_t>(id) == distinct_.size()) {
      distinct_.push_back(values[i]);
      firstIndex_.push_back(static_cast<int32_t>(i));
    }
    distinctIndex_[i] = id;
  }
  wellFormed_ = wellFormed(distinct_);
  if (wellFormed_) prepareFastPaths();
}

// The values of 24-bit colours are always well formed: the channels are 0..1, so every component
// is within a few hundred.
Observations::Observations(UninitialisedVector<Vec3> distinct,
                           UninitialisedVector<int32_t> distinctIndex,
                           std::vector<int32_t> firstIndex)
    : distinct_(std::move(distinct)),
      distinctIndex_(std::move(distinctIndex)),
      firstIndex_(std::move(firstIndex)) {
  prepareFastPaths();
}

void Observations::prepareFastPaths() {
  grid_ = std::make_shared<const DistinctGrid>(distinct_);
  countedDistinct_.resize(distinct_.size());
  std::ranges::transform(distinct_, countedDistinct_.begin(), [](const Vec3& v) {
    return CountedValue{{v[0], v[1], v[2]}, 1.0f};
  });
}

// Two packed colours may convert to the same L*a*b* value and then appear twice in distinct():
// the quantiser's results do not depend on that, and telling them apart would cost a hash of
// every distinct value.
template <class PackChunk>
Observations Observations::fromPacked(std::size_t n, PackChunk packChunk) {
  PackedColourIndex index(n);
  UninitialisedVector<int32_t> distinctIndex(n);
  // Packed a chunk at a time, which the index numbers at once.
  constexpr std::size_t kChunk = 32;
  uint32_t chunk[kChunk];
  for (std::size_t start = 0; start < n; start += kChunk) {
    const std::size_t count = std::min(kChunk, n - start);
    packChunk(start, count, chunk);
    index.number(std::span(chunk, count), start, &distinctIndex[start]);
  }
  UninitialisedVector<Vec3> distinct(index.size());
  ColorLAB::rgb2labComponents(index.colours(), distinct);
  return Observations(std::move(distinct), std::move(distinctIndex),
                      std::vector<int32_t>(index.firstSeenAt().begin(), index.firstSeenAt().end()));
}

Observations Observations::fromArgb(std::span<const int32_t> argb) {
  return fromPacked(argb.size(), [argb](std::size_t start, std::size_t count, uint32_t* out) {
    for (std::size_t k = 0; k < count; ++k)
      out[k] = static_cast<uint32_t>(argb[start + k]) & 0xFFFFFFu;
  });
}

Observations Observations::fromPixels(std::span<const Color> pixels) {
  // The L*a*b* conversion ignores alpha.
  return fromPacked(pixels.size(), [pixels](std::size_t start, std::size_t count, uint32_t* out) {
    std::size_t k = 0;
#if QUORVEL_SSE2
    for (; k + 4 <= count; k += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                       _mm_and_si128(tavo::base::ExtColor::toIntARGB4(&pixels[start + k]),
                                     _mm_set1_epi32(0xFFFFFF)));
#endif
    for (; k < count; ++k)
      out[k] =
          static_cast<uint32_t>(tavo::base::ExtColor::toIntARGB(pixels[start + k])) & 0xFFFFFFu;
  });
}

}  // namespace tavo::base::color
