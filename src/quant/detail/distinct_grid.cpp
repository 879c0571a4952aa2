#include "quant/detail/distinct_grid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

#include "quant/detail/sqr_sum_screen.hpp"
#include "support/simd.hpp"


namespace tavo::base::color {

namespace {

constexpr int kCoarsePerAxis = 16;  // at most
constexpr int kSplit = 4;           // fine cells per coarse cell side
constexpr int kSplitBits = std::countr_zero(static_cast<unsigned>(kSplit));
constexpr int kFinePerCoarse = kSplit * kSplit * kSplit;
constexpr float kCoarseSide = 16.0f;  // at least; a photo's L*a*b* range fits in 16 a side

inline void extend(ColorBox& box, const Vec3& v) {
  box.lo = {std::min(box.lo[0], v[0]), std::min(box.lo[1], v[1]), std::min(box.lo[2], v[2])};
  box.hi = {std::max(box.hi[0], v[0]), std::max(box.hi[1], v[1]), std::max(box.hi[2], v[2])};
}

// The box of all the colours, kept in registers: a box in memory made every colour wait for the
// one before.
ColorBox boundsOf(std::span<const Vec3> distinct) {
  float lo0 = distinct[0][0], lo1 = distinct[0][1], lo2 = distinct[0][2];
  float hi0 = lo0, hi1 = lo1, hi2 = lo2;
  for (const Vec3& v : distinct) {
    lo0 = std::min(lo0, v[0]);
    lo1 = std::min(lo1, v[1]);
    lo2 = std::min(lo2, v[2]);
    hi0 = std::max(hi0, v[0]);
    hi1 = std::max(hi1, v[1]);
    hi2 = std::max(hi2, v[2]);
  }
  return {{lo0, lo1, lo2}, {hi0, hi1, hi2}};
}

// The least and greatest of v[begin..end), end > begin.
std::pair<float, float> rangeOf(const float* v, uint32_t begin, uint32_t end) {
  uint32_t m = begin;
  float lo = v[m], hi = v[m];
#if QUORVEL_SSE2
  if (end - begin >= 8) {
    __m128 lo4 = _mm_loadu_ps(v + m), hi4 = lo4;
    for (m += 4; m + 4 <= end; m += 4) {
      const __m128 x = _mm_loadu_ps(v + m);
      lo4 = _mm_min_ps(lo4, x);
      hi4 = _mm_max_ps(hi4, x);
    }
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, lo4);
    _mm_store_ps(h, hi4);
    lo = std::min({l[0], l[1], l[2], l[3]});
    hi = std::max({h[0], h[1], h[2], h[3]});
  }
#endif
  for (; m < end; ++m) {
    lo = std::min(lo, v[m]);
    hi = std::max(hi, v[m]);
  }
  return {lo, hi};
}

}  // namespace

DistinctGrid::DistinctGrid(std::span<const Vec3> distinct) {
  if (distinct.empty()) return;
  const ColorBox bounds = boundsOf(distinct);
  float side = kCoarseSide;
  for (int c = 0; c < 3; ++c)
    side = std::max(side, (bounds.hi[c] - bounds.lo[c]) / static_cast<float>(kCoarsePerAxis - 1));
  // Which cell a colour falls in only groups colours; the boxes are made from the colours.
  const float perFine = static_cast<float>(kSplit) / side;

  // Key = coarse cell * kFinePerCoarse + fine cell within it: the fine cells of one coarse cell
  // are adjacent.
  const auto fineAxis = [&](float v, int c) {
    const int f = static_cast<int>((v - bounds.lo[c]) * perFine);
    return std::clamp(f, 0, kCoarsePerAxis * kSplit - 1);
  };
  int dims[3];
  for (int c = 0; c < 3; ++c) dims[c] = fineAxis(bounds.hi[c], c) / kSplit + 1;
  const auto keyOf = [&](const Vec3& v) {
    const int fx = fineAxis(v[0], 0), fy = fineAxis(v[1], 1), fz = fineAxis(v[2], 2);
    const int coarse = ((fx / kSplit) * dims[1] + fy / kSplit) * dims[2] + fz / kSplit;
    const int fine = ((fx % kSplit) * kSplit + fy % kSplit) * kSplit + fz % kSplit;
    return static_cast<uint32_t>(coarse * kFinePerCoarse + fine);
  };
  const auto kKeys = static_cast<std::size_t>(dims[0] * dims[1] * dims[2] * kFinePerCoarse);

  UninitialisedVector<uint32_t> keys(distinct.size());
  std::size_t i = 0;
#if QUORVEL_SSE2
  // keyOf four colours at a time. Clamping in float before truncating gives the same cell, as
  // no value lies below the low bound; the products stay below 2^15, within 16-bit lanes. The
  // divisions and remainders by kSplit are shifts and masks.
  static_assert(kSplit == 1 << kSplitBits, "fine cells split a coarse one by shifts");
  static_assert(kCoarsePerAxis * kCoarsePerAxis * kCoarsePerAxis <= 1 << 15,
                "coarse keys are multiplied in 16-bit lanes");
  const __m128 scale = _mm_set1_ps(perFine);
  const __m128 top = _mm_set1_ps(static_cast<float>(kCoarsePerAxis * kSplit - 1));
  const __m128i d1 = _mm_set1_epi32(dims[1]), d2 = _mm_set1_epi32(dims[2]);
  const __m128i low = _mm_set1_epi32(kSplit - 1);
  const auto axis = [&](__m128 v, int c) {
    return _mm_cvttps_epi32(
        _mm_min_ps(_mm_mul_ps(_mm_sub_ps(v, _mm_set1_ps(bounds.lo[c])), scale), top));
  };
  for (; i + 4 <= distinct.size(); i += 4) {
    const screen::Colours4 v = screen::load4(&distinct[i]);
    const __m128i fx = axis(v.l, 0), fy = axis(v.a, 1), fz = axis(v.b, 2);
    const __m128i coarse = _mm_add_epi32(
        _mm_mullo_epi16(_mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(fx, kSplitBits), d1),
                                      _mm_srli_epi32(fy, kSplitBits)),
                        d2),
        _mm_srli_epi32(fz, kSplitBits));
    const __m128i fine =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_and_si128(fx, low), 2 * kSplitBits),
                                  _mm_slli_epi32(_mm_and_si128(fy, low), kSplitBits)),
                     _mm_and_si128(fz, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&keys[i]),
                     _mm_or_si128(_mm_slli_epi32(coarse, 3 * kSplitBits), fine));
  }
#endif
  for (; i < distinct.size(); ++i) keys[i] = keyOf(distinct[i]);
  std::vector<uint32_t> start(kKeys + 1, 0);
  for (const uint32_t key : keys) ++start[key + 1];
  for (std::size_t k = 0; k < kKeys; ++k) start[k + 1] += start[k];
  members_.resize(distinct.size());
  for (auto& component : memberComponents_) {
    component.resize(distinct.size() + kPadding);
    std::fill(component.end() - kPadding, component.end(), 0.0f);
  }
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
      const uint32_t at = next[keys[i]]++;
      members_[at] = static_cast<int32_t>(i);
      for (int c = 0; c < 3; ++c) memberComponents_[c][at] = distinct[i][c];
    }
  }

  std::size_t lastCoarse = kKeys;
  for (std::size_t k = 0; k < kKeys; ++k) {
    if (start[k] == start[k + 1]) continue;
    FineCell cell{{}, start[k], start[k + 1]};
    for (int c = 0; c < 3; ++c)
      std::tie(cell.box.lo[c], cell.box.hi[c]) =
          rangeOf(memberComponents_[c].data(), cell.begin, cell.end);
    if (k / kFinePerCoarse != lastCoarse) {
      lastCoarse = k / kFinePerCoarse;
      const auto at = static_cast<uint32_t>(fine_.size());
      coarse_.push_back({cell.box, at, at});
    }
    CoarseCell& owner = coarse_.back();
    extend(owner.box, cell.box.lo);
    extend(owner.box, cell.box.hi);
    fine_.push_back(cell);
    owner.end = static_cast<uint32_t>(fine_.size());
  }
}

}  // namespace tavo::base::color
