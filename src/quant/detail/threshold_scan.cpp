#include "quant/detail/threshold_scan.hpp"

#include <array>

#include "quant/detail/distinct_grid.hpp"
#include "quant/detail/sqr_sum_screen.hpp"
#include "quant/metric_dispatch.hpp"
#include "support/simd.hpp"

namespace tavo::base::color {

namespace {

#if QUORVEL_SSE2
constexpr bool kFloatScreen = true;
#else
constexpr bool kFloatScreen = false;  // the scan then asks the metric for everything
#endif

#if QUORVEL_SSE2
// The kept colours one component per array, padded to a multiple of four with a colour far from
// any other, so the float screen can compare a value with four of them at once.
class KeptColours {
 public:
  enum class Verdict { Near, Far, Unsure };

  void add(const Vec3& v) {
    if (count_ % kLanes == 0)
      for (auto& component : components_) component.resize(count_ + kLanes, kFar);
    for (int c = 0; c < 3; ++c) components_[c][count_] = v[c];
    ++count_;
  }

  // Near: the screen shows some kept colour surely within `squaredThreshold` of `v`, and
  // `nearest` is set to the first such one. Far: every kept colour is surely beyond it.
  Verdict screen(const Vec3& v, float squaredThreshold, std::size_t& nearest) const {
    const __m128 bound = _mm_set1_ps(squaredThreshold);
    int unsure = 0;
    for (std::size_t c = 0; c < count_; c += kLanes) {
      const screen::Colours4 kept{_mm_loadu_ps(&components_[0][c]),
                                  _mm_loadu_ps(&components_[1][c]),
                                  _mm_loadu_ps(&components_[2][c])};
      const __m128 s = screen::sqrSums4(kept, v);
      if (const int near = _mm_movemask_ps(screen::surelyBeyond(bound, s))) {
        nearest = c + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(near)));
        return Verdict::Near;
      }
      unsure |= ~_mm_movemask_ps(screen::surelyBeyond(s, bound)) & 0xf;
    }
    return unsure ? Verdict::Unsure : Verdict::Far;
  }

 private:
  // Kept colours are padded to whole registers of four.
  static constexpr std::size_t kLanes = 4;
  static_assert(sizeof(__m128) == kLanes * sizeof(float), "the screen reads one register a step");
  static constexpr float kFar = 1e18f;  // squares stay finite in float
  std::array<std::vector<float>, 3> components_;
  std::size_t count_ = 0;
};
#endif

// The fine cells of the colour grid that lie wholly within the threshold of some kept colour.
// Every colour of such a cell is near a kept one, which is all the scan asks of it, so it is
// turned away without a look at any kept colour. A cell is covered when the exact squared
// distance from the kept colour to the farthest corner of its box is below the squared threshold
// by 2e-4 of itself: the CIE 1976 metrics stay within 1e-6 of the exact value (float
// differences, double sums, float result). Kept colours only add cells, so a cell once covered
// stays covered for the rest of the pass.
class CoveredCells {
 public:
  CoveredCells(const DistinctGrid* grid, std::size_t values, float squaredThreshold)
      : grid_(grid), bound_(static_cast<double>(squaredThreshold)) {
    if (grid_ == nullptr) return;
    coveredValue_.assign(values, 0);
    coveredCell_.assign(grid_->fineCells().size(), 0);
    coveredCoarse_.assign(grid_->coarseCells().size(), 0);
  }

  bool covers(std::size_t value) const { return !coveredValue_.empty() && coveredValue_[value]; }

  void cover(const Vec3& kept) {
    if (grid_ == nullptr) return;
    const auto coarseCells = grid_->coarseCells();
    const auto fine = grid_->fineCells();
    for (std::size_t c = 0; c < coarseCells.size(); ++c) {
      const DistinctGrid::CoarseCell& coarse = coarseCells[c];
      if (coveredCoarse_[c] || !within(nearestSquared(coarse.box, kept))) continue;
      const bool whole = within(farthestSquared(coarse.box, kept));
      bool all = true;
      for (uint32_t f = coarse.begin; f < coarse.end; ++f) {
        if (!coveredCell_[f] && (whole || within(farthestSquared(fine[f].box, kept)))) coverCell(f);
        all = all && coveredCell_[f];
      }
      coveredCoarse_[c] = all;
    }
  }

 private:
  bool within(double squared) const { return squared * (1.0 + 2e-4) < bound_; }

  // Through locals: a byte store may alias anything, so members read through references would
  // be loaded again after every store.
  void coverCell(uint32_t f) {
    const DistinctGrid::FineCell& cell = grid_->fineCells()[f];
    const int32_t* const members = grid_->members().data();
    uint8_t* const covered = coveredValue_.data();
    for (uint32_t m = cell.begin, end = cell.end; m < end; ++m)
      covered[static_cast<std::size_t>(members[m])] = 1;
    coveredCell_[f] = 1;
  }

  const DistinctGrid* grid_;
  double bound_;
  std::vector<uint8_t> coveredValue_;  // by distinct index
  std::vector<uint8_t> coveredCell_;
  std::vector<uint8_t> coveredCoarse_;  // every fine cell of it covered
};

// The scan's state as values are offered in order. A value is checked first against the kept
// colour that turned the previous value away: neighbouring values are alike, so that one usually
// decides. Which kept colour proves a value close does not matter, only whether one does.
// Screened, the other kept colours are compared in float, four at a time, before the metric.
template <class Distance, bool kScreened = false>
class Scan {
  // Screened, the caller compares values with the witness in float, and the screen of the kept
  // colours covers the few it leaves at the end; without the float screen, offer() does it.
  static constexpr bool kWitnessScreened = kScreened && kFloatScreen;

 public:
  Scan(Distance distance, float threshold, std::size_t limit, float squaredThreshold = 0.0f)
      : distance_(distance),
        threshold_(threshold),
        squaredThreshold_(squaredThreshold),
        limit_(limit) {}

  // Keeps `v` (observation `index`) unless a kept colour is within the threshold; false once
  // more than `limit` are chosen, which ends the pass.
  bool offer(const Vec3& v, int32_t index) {
    if (!kWitnessScreened && witness_ < kept_.size() && distance_(v, kept_[witness_]) <= threshold_)
      return true;
    if (isNearAKeptColour(v)) return true;
    kept_.push_back(v);
#if QUORVEL_SSE2
    if constexpr (kScreened) screened_.add(v);
#endif
    pass_.chosen.push_back(index);
    if (pass_.chosen.size() <= limit_) return true;
    pass_.stoppedEarly = true;
    return false;
  }

  std::size_t kept() const { return kept_.size(); }

  // The kept colour tried first for the next value, if any.
  const Vec3* witness() const { return witness_ < kept_.size() ? &kept_[witness_] : nullptr; }

  ScanPass take() { return std::move(pass_); }

 private:
  // Whether some kept colour is within the threshold of `v`; that one becomes the witness.
  bool isNearAKeptColour(const Vec3& v) {
#if QUORVEL_SSE2
    if constexpr (kScreened) {
      const auto verdict = screened_.screen(v, squaredThreshold_, witness_);
      if (verdict != KeptColours::Verdict::Unsure) return verdict == KeptColours::Verdict::Near;
    }
#endif
    for (std::size_t c = 0; c < kept_.size(); ++c) {
      if (distance_(v, kept_[c]) <= threshold_) {
        witness_ = c;
        return true;
      }
    }
    return false;
  }

  Distance distance_;
  float threshold_;
  float squaredThreshold_;
  std::size_t limit_;
  ScanPass pass_;
  std::vector<Vec3> kept_;
#if QUORVEL_SSE2
  KeptColours screened_;
#endif
  std::size_t witness_ = 0;
};

// `valueAt(i)`, i < count, is observation `indexOf(i)`.
template <class Distance, class ValueAt, class IndexOf>
ScanPass scanValues(std::size_t count, ValueAt valueAt, IndexOf indexOf, Distance distance,
                    float threshold, std::size_t limit) {
  Scan<Distance> scan(distance, threshold, limit);
  for (std::size_t i = 0; i < count; ++i)
    if (!scan.offer(valueAt(i), indexOf(i))) break;
  return scan.take();
}

// scanValues over distinct values under a CIE 1976 metric. A value in a cell that a kept colour
// covers is turned away at once; of the others, four at a time, those the float screen shows
// surely within the threshold of the witness are turned away without the metric, and the rest
// are screened against every kept colour before the metric is asked.
// A value is close when its squared sum is at most `squaredThreshold`, as the screen sees it.
template <class Distance>
ScanPass scanScreened(std::span<const Vec3> values, std::span<const int32_t> firstIndex,
                      const DistinctGrid* grid, Distance distance, float threshold,
                      float squaredThreshold, std::size_t limit) {
  Scan<Distance, true> scan(distance, threshold, limit, squaredThreshold);
  CoveredCells covered(grid, values.size(), squaredThreshold);
  // Offers value i unless its cell is covered; false once the pass ends.
  const auto offer = [&](std::size_t i) {
    if (covered.covers(i)) return true;
    const std::size_t kept = scan.kept();
    if (!scan.offer(values[i], firstIndex[i])) return false;
    if (scan.kept() != kept) covered.cover(values[i]);
    return true;
  };
  std::size_t i = 0;
#if QUORVEL_SSE2
  const __m128 bound = _mm_set1_ps(squaredThreshold);
  for (; i + 4 <= values.size(); i += 4) {
    int settled = covered.covers(i) | covered.covers(i + 1) << 1 | covered.covers(i + 2) << 2 |
                  covered.covers(i + 3) << 3;
    if (settled == 0xf) continue;
    if (const Vec3* witness = scan.witness())
      settled |= _mm_movemask_ps(
          screen::surelyBeyond(bound, screen::sqrSums4(screen::load4(&values[i]), *witness)));
    for (std::size_t k = 0; k < 4; ++k)
      if (!(settled >> k & 1) && !offer(i + k)) return scan.take();
  }
#endif
  for (; i < values.size(); ++i)
    if (!offer(i)) break;
  return scan.take();
}

}  // namespace

ScanPass scanPass(const Observations& observations, IDeltaE& distanceFn, float threshold,
                  std::size_t limit) {
  if (!worksOnDistinct(observations, distanceFn)) {
    return withDistance(distanceFn, [&](auto distance) {
      return scanValues(
          observations.size(), [&](std::size_t i) -> const Vec3& { return observations[i]; },
          [](std::size_t i) { return static_cast<int32_t>(i); }, distance, threshold, limit);
    });
  }
  if (!(threshold >= 0.0f)) {
    // No difference of these metrics is at most a negative threshold, so every observation is
    // kept, repeated colours included.
    ScanPass pass;
    const std::size_t n = observations.size();
    const std::size_t count = n > limit ? limit + 1 : n;
    pass.chosen.resize(count);
    for (std::size_t i = 0; i < count; ++i) pass.chosen[i] = static_cast<int32_t>(i);
    pass.stoppedEarly = n > limit;
    return pass;
  }
  // A repeated colour is 0 from its first occurrence, or from whatever turned that away, so only
  // first occurrences can be kept.
  const auto firstIndex = observations.firstIndex();
  const auto distinct = observations.distinct();
  const MetricKind kind = kindOf(distanceFn);
  return withDistance(distanceFn, [&](auto distance) {
    if (kind == MetricKind::SquaredEuclid) {
      return scanScreened(distinct, firstIndex, observations.grid(), distance, threshold, threshold,
                          limit);
    }
    if (kind == MetricKind::Euclid) {
      const auto squared = static_cast<float>(static_cast<double>(threshold) * threshold);
      return scanScreened(distinct, firstIndex, observations.grid(), distance, threshold, squared,
                          limit);
    }
    return scanValues(
        distinct.size(), [&](std::size_t i) -> const Vec3& { return distinct[i]; },
        [&](std::size_t i) { return firstIndex[i]; }, distance, threshold, limit);
  });
}

}  // namespace tavo::base::color
