/*
 * Sorts distinct colours into a two-level grid of cubic cells, so that neighbouring colours lie
 * together in memory. A counting sort on a cell key orders the members. One walk over the keys
 * then emits the occupied fine cells, each a range of members, and the coarse cells, each a range
 * of fine cells. Every box is fitted to the colours inside it, not to the cell's walls.
 */
#include "quant/distinct_grid.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavo::base::color {

namespace {

constexpr int kCoarsePerAxis = 16;  // at most
constexpr int kSplit = 4;           // fine cells per coarse cell side
constexpr int kFinePerCoarse = kSplit * kSplit * kSplit;
constexpr float kCoarseSide = 16.0f;  // at least; a photo's L*a*b* range fits in 16 a side

inline void extend(ColorBox& box, const Vec3& v) {
  box.lo = {std::min(box.lo[0], v[0]), std::min(box.lo[1], v[1]), std::min(box.lo[2], v[2])};
  box.hi = {std::max(box.hi[0], v[0]), std::max(box.hi[1], v[1]), std::max(box.hi[2], v[2])};
}

ColorBox pointBox(const Vec3& v) { return {v, v}; }

// The least and greatest of v[begin..end), end > begin.
std::pair<float, float> rangeOf(const float* v, uint32_t begin, uint32_t end) {
  uint32_t m = begin;
  float lo = v[m], hi = v[m];
#if defined(__SSE2__)
  // Shorter ranges go wholly to the scalar loop, which also finishes the up to three values left
  // over here.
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
  ColorBox bounds = pointBox(distinct[0]);
  for (const Vec3& v : distinct) extend(bounds, v);
  float side = kCoarseSide;
  // Dividing by one less than the cell limit leaves a cell for the greatest value: a range of 300
  // gives side 20, and 300 / 20 = 15 is the last of 16 cells.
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
    // With dims 7, 7, 7, fine coordinates (5, 2, 7) give coarse (1 * 7 + 0) * 7 + 1 = 50 and fine
    // (1 * 4 + 2) * 4 + 3 = 27, so key 3227.
    const int coarse = ((fx / kSplit) * dims[1] + fy / kSplit) * dims[2] + fz / kSplit;
    const int fine = ((fx % kSplit) * kSplit + fy % kSplit) * kSplit + fz % kSplit;
    return static_cast<uint32_t>(coarse * kFinePerCoarse + fine);
  };
  const auto kKeys = static_cast<std::size_t>(dims[0] * dims[1] * dims[2] * kFinePerCoarse);

  std::vector<uint32_t> keys(distinct.size());
  std::vector<uint32_t> start(kKeys + 1, 0);
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    keys[i] = keyOf(distinct[i]);
    // Counted one slot up, so that after the running sum start[k] is where key k begins and
    // start[k + 1] where it ends.
    ++start[keys[i] + 1];
  }
  for (std::size_t k = 0; k < kKeys; ++k) start[k + 1] += start[k];
  members_.resize(distinct.size());
  // The three spare zeros keep a four-float load that starts at the last member inside the buffer.
  for (auto& component : memberComponents_) component.assign(distinct.size() + 3, 0.0f);
  {
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    // Going in index order keeps the members of a fine cell in ascending distinct index.
    for (std::size_t i = 0; i < distinct.size(); ++i) {
      const uint32_t at = next[keys[i]]++;
      members_[at] = static_cast<int32_t>(i);
      for (int c = 0; c < 3; ++c) memberComponents_[c][at] = distinct[i][c];
    }
  }

  // No key divides to this value, so the first occupied cell always opens a coarse cell.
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
