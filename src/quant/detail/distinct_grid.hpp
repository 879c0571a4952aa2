#pragma once
// The distinct colours of a picture bucketed into coarse cells (16 units a side for photos), each
// split into 4 x 4 x 4 fine cells, with the bounding box of the colours of every cell. The
// assignment step uses it to settle the nearest centroid of a whole cell at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/uninitialised_vector.hpp"

namespace tavo::base::color {

struct ColorBox {
  Vec3 lo;
  Vec3 hi;
};

// The squared distances, in double, from `c` to the nearest and to the farthest point of `box`.
inline double nearestSquared(const ColorBox& box, const Vec3& c) {
  double s = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double lo = box.lo[k], hi = box.hi[k], v = c[k];
    const double d = v < lo ? lo - v : v > hi ? v - hi : 0.0;
    s += d * d;
  }
  return s;
}

inline double farthestSquared(const ColorBox& box, const Vec3& c) {
  double s = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double lo = box.lo[k], hi = box.hi[k], v = c[k];
    const double d = std::max(v - lo, hi - v);
    s += d * d;
  }
  return s;
}

class DistinctGrid {
 public:
  struct FineCell {
    ColorBox box;
    uint32_t begin, end;  // range of members()
  };
  struct CoarseCell {
    ColorBox box;
    uint32_t begin, end;  // range of fineCells()
  };

  // Values must be finite.
  explicit DistinctGrid(std::span<const Vec3> distinct);

  std::span<const CoarseCell> coarseCells() const { return coarse_; }
  std::span<const FineCell> fineCells() const { return fine_; }
  // Distinct indices grouped by cell.
  std::span<const int32_t> members() const { return members_; }
  // Zeros after the last member's component, so that a vector of four values can be read from
  // any member on.
  static constexpr std::size_t kPadding = 3;
  // Component c (0: L, 1: a, 2: b) of every member's value, in the same order, followed by
  // kPadding zeros.
  std::span<const float> memberComponent(int c) const { return memberComponents_[c]; }

 private:
  std::vector<CoarseCell> coarse_;
  std::vector<FineCell> fine_;
  // Filled right after they are sized, so not zeroed first.
  UninitialisedVector<int32_t> members_;
  std::array<UninitialisedVector<float>, 3> memberComponents_;
};

}  // namespace tavo::base::color
