#include "quant/detail/cluster_assignment.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "quant/detail/distinct_grid.hpp"
#include "quant/detail/sqr_sum_screen.hpp"
#include "quant/metric_dispatch.hpp"
#include "quant/uninitialised_vector.hpp"
#include "support/simd.hpp"

namespace tavo::base::color {

namespace {

// The centroid comes first in the call, as the plain assignment makes it.
template <class Distance>
int32_t closest(std::span<const Vec3> centroids, const Vec3& value, Distance distance) {
  int32_t best = 0;
  float d = distance(centroids[0], value);
  for (std::size_t i = 1; i < centroids.size(); ++i) {
    const float e = distance(centroids[i], value);
    if (e < d) {
      best = static_cast<int32_t>(i);
      d = e;
    }
  }
  return best;
}

// The same choice among a subset of the centroids, in index order.
template <class Distance>
int32_t closestOf(std::span<const Vec3> centroids, std::span<const int32_t> candidates,
                  const Vec3& value, Distance distance) {
  int32_t best = candidates[0];
  float d = distance(centroids[best], value);
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const float e = distance(centroids[candidates[i]], value);
    if (e < d) {
      best = candidates[i];
      d = e;
    }
  }
  return best;
}

// The centroids that can be nearest (or tie for nearest) to some colour of `box` under a CIE 1976
// metric, in index order. The metric's value differs from the exact squared distance s by less
// than 1e-6 relative (float differences, double sum, float result, square root or not), so a
// centroid z is out when s(p, z) exceeds s(p, b) by more than 1e-5 of the largest s(p, b) for
// every colour p of the box, b being the centroid with the smallest farthest-point distance:
// then z is strictly farther than b and can neither win nor tie. Two tests show that: z's
// nearest point of the box is beyond b's farthest one, or the box lies wholly on b's side of the
// plane halfway between them (s(p, z) - s(p, b) is linear in p, least at one corner).
void candidatesFor(const ColorBox& box, std::span<const Vec3> centroids,
                   std::span<const int32_t> from, std::vector<int32_t>& out,
                   std::vector<double>& nearSqr) {
  nearSqr.resize(from.size());
  double bestFar = std::numeric_limits<double>::infinity();
  std::size_t best = 0;
  const auto keepIfFarthestIsNearer = [&](std::size_t i, double farS) {
    if (farS < bestFar) {
      bestFar = farS;
      best = i;
    }
  };
  std::size_t i = 0;
#if QUORVEL_SSE2
  // Two centroids at a time, with the same operations as the loop below: the branches on which
  // side of the box a centroid lies were mispredicted.
  const __m128d zero = _mm_setzero_pd();
  for (; i + 2 <= from.size(); i += 2) {
    const Vec3& c0 = centroids[from[i]];
    const Vec3& c1 = centroids[from[i + 1]];
    __m128d nearS = zero, farS = zero;
    for (int k = 0; k < 3; ++k) {
      const __m128d v = _mm_set_pd(c1[k], c0[k]);
      const __m128d aboveLo = _mm_sub_pd(v, _mm_set1_pd(box.lo[k]));
      const __m128d belowHi = _mm_sub_pd(_mm_set1_pd(box.hi[k]), v);
      // lo - v and v - hi, at most one of them positive.
      const __m128d near = _mm_add_pd(_mm_max_pd(_mm_sub_pd(zero, aboveLo), zero),
                                      _mm_max_pd(_mm_sub_pd(zero, belowHi), zero));
      const __m128d far = _mm_max_pd(aboveLo, belowHi);
      nearS = _mm_add_pd(nearS, _mm_mul_pd(near, near));
      farS = _mm_add_pd(farS, _mm_mul_pd(far, far));
    }
    _mm_storeu_pd(&nearSqr[i], nearS);
    alignas(16) double farPair[2];
    _mm_store_pd(farPair, farS);
    keepIfFarthestIsNearer(i, farPair[0]);
    keepIfFarthestIsNearer(i + 1, farPair[1]);
  }
#endif
  for (; i < from.size(); ++i) {
    const Vec3& c = centroids[from[i]];
    nearSqr[i] = nearestSquared(box, c);
    keepIfFarthestIsNearer(i, farthestSquared(box, c));
  }
  const double margin = bestFar * 1e-5 + 1e-30;
  const Vec3& b = centroids[from[best]];
  out.clear();
  for (i = 0; i < from.size(); ++i) {
    if (i != best) {
      if (nearSqr[i] > bestFar + margin) continue;
      const Vec3& z = centroids[from[i]];
      double toZ = 0.0, toB = 0.0;
      for (int k = 0; k < 3; ++k) {
        const double corner = z[k] > b[k] ? box.hi[k] : box.lo[k];
        toZ += (corner - z[k]) * (corner - z[k]);
        toB += (corner - b[k]) * (corner - b[k]);
      }
      if (toZ - toB > margin) continue;
    }
    out.push_back(from[i]);
  }
}

// The nearest of `candidates` (two or more) for the members [begin, end) of the grid. The float
// screen settles nearly all of them; the metric decides the rest, trying the candidates in index
// order as the plain loop does.
#if QUORVEL_SSE2
// A centroid ready for the screen: its components and its index, each in all four lanes.
struct ScreenCentroid {
  ScreenCentroid(const Vec3& c, int32_t index) : colour(c), index(_mm_set1_epi32(index)) {}
  screen::Broadcast colour;
  __m128i index;
};

// The screen keeps every sum with its centroid's index in the lowest bits, so that one minimum
// finds both the nearest sum and whose it is. That moves a sum by less than 2^(bits - 23) of
// itself, so the verdict's margin takes in twice that on top of the screen's own: a near tie
// goes to the metric as before.
struct IndexTags {
  static_assert(std::numeric_limits<float>::digits == 24, "the margin counts the tag in float's bits");
  explicit IndexTags(std::size_t centroids) {
    const int bits = std::max(1, static_cast<int>(std::bit_width(centroids - 1)));
    index = _mm_set1_epi32((1 << bits) - 1);
    sum = _mm_castsi128_ps(_mm_set1_epi32(~((1 << bits) - 1)));
    margin = _mm_set1_ps(1.0f + screen::kRelative + std::ldexp(1.0f, bits - 22));
  }
  __m128 tagged(__m128 s, const ScreenCentroid& c) const {
    return _mm_or_ps(_mm_and_ps(s, sum), _mm_castsi128_ps(c.index));
  }
  // Lanes where the tagged `far` is surely beyond the tagged `near` under the metric.
  __m128 surelyBeyond(__m128 far, __m128 near) const {
    return _mm_cmpgt_ps(far, _mm_add_ps(_mm_mul_ps(near, margin), _mm_set1_ps(screen::kAbsolute)));
  }
  __m128i index;  // the mask of the index bits
  __m128 sum;     // the mask of the rest
  __m128 margin;
};
#else
struct ScreenCentroid {
  ScreenCentroid(const Vec3&, int32_t) {}
};
struct IndexTags {
  explicit IndexTags(std::size_t) {}
};
#endif

template <class Distance, class Index>
void nearestOfMembers(const DistinctGrid& grid, uint32_t begin, uint32_t end,
                      std::span<const Vec3> distinct, std::span<const Vec3> centroids,
                      std::span<const ScreenCentroid> screened, const IndexTags& tags,
                      std::span<const int32_t> candidates, Distance distance,
                      std::span<Index> nearest) {
  // Raw pointers in locals: a store of a byte index may alias anything, so members read through
  // spans would be loaded again after every store.
  const int32_t* const members = grid.members().data();
  Index* const out = nearest.data();
  const auto exact = [&](uint32_t m) {
    const auto d = static_cast<std::size_t>(members[m]);
    out[d] = static_cast<Index>(closestOf(centroids, candidates, distinct[d], distance));
  };
#if QUORVEL_SSE2
  // Four members at a time from any member on, the last group reading into the grid's padding.
  static_assert(DistinctGrid::kPadding >= 3, "a group of four lanes reads three past its member");
  const float* l = grid.memberComponent(0).data();
  const float* a = grid.memberComponent(1).data();
  const float* b = grid.memberComponent(2).data();
  for (uint32_t m = begin; m < end; m += 4) {
    const screen::Colours4 v{_mm_loadu_ps(l + m), _mm_loadu_ps(a + m), _mm_loadu_ps(b + m)};
    __m128 best = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 second = best;
    for (const int32_t j : candidates) {
      const ScreenCentroid& c = screened[static_cast<std::size_t>(j)];
      const __m128 s = tags.tagged(screen::sqrSums4(v, c.colour), c);
      second = _mm_min_ps(second, _mm_max_ps(s, best));
      best = _mm_min_ps(s, best);
    }
    const int sure = _mm_movemask_ps(tags.surelyBeyond(second, best));
    alignas(16) int32_t chosen[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(chosen),
                    _mm_and_si128(_mm_castps_si128(best), tags.index));
    const uint32_t lanes = std::min<uint32_t>(4, end - m);
    for (uint32_t k = 0; k < lanes; ++k) {
      if (sure >> k & 1)
        out[static_cast<std::size_t>(members[m + k])] = static_cast<Index>(chosen[k]);
      else
        exact(m + k);
    }
  }
#else
  (void)screened;
  (void)tags;
  for (uint32_t m = begin; m < end; ++m) exact(m);
#endif
}

template <class Distance, class Index>
void nearestByGrid(const DistinctGrid& grid, std::span<const Vec3> distinct,
                   std::span<const Vec3> centroids, Distance distance, std::span<Index> nearest) {
  std::vector<int32_t> all(centroids.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
  std::vector<int32_t> coarseCandidates, fineCandidates;
  std::vector<double> scratch;
  std::vector<ScreenCentroid> screened;
  screened.reserve(centroids.size());
  for (std::size_t j = 0; j < centroids.size(); ++j)
    screened.emplace_back(centroids[j], static_cast<int32_t>(j));
  const IndexTags tags(centroids.size());
  const int32_t* const memberAt = grid.members().data();  // a local: see nearestOfMembers
  // The members [begin, end) of the grid, all with these candidates.
  const auto settle = [&](uint32_t begin, uint32_t end, std::span<const int32_t> candidates) {
    if (candidates.size() == 1) {
      const auto only = static_cast<Index>(candidates[0]);
      Index* const out = nearest.data();
      for (uint32_t m = begin; m < end; ++m) out[memberAt[m]] = only;
      return;
    }
    if (begin < end)
      nearestOfMembers(grid, begin, end, distinct, centroids,
                       std::span<const ScreenCentroid>(screened), tags, candidates, distance,
                       nearest);
  };
  const auto fineCells = grid.fineCells();
  for (const DistinctGrid::CoarseCell& coarse : grid.coarseCells()) {
    candidatesFor(coarse.box, centroids, all, coarseCandidates, scratch);
    // The fine cells of a coarse cell hold consecutive members, so each stretch of cells that
    // keep the coarse candidates is settled in one go.
    uint32_t stretch = fineCells[coarse.begin].begin;
    for (uint32_t f = coarse.begin; f < coarse.end; ++f) {
      const DistinctGrid::FineCell& fine = fineCells[f];
      // Narrowing the candidates costs about as much as screening them on some thirty colours.
      if (coarseCandidates.size() <= 2 || fine.end - fine.begin <= 32) continue;
      settle(stretch, fine.begin, coarseCandidates);
      candidatesFor(fine.box, centroids, coarseCandidates, fineCandidates, scratch);
      settle(fine.begin, fine.end, fineCandidates);
      stretch = fine.end;
    }
    settle(stretch, fineCells[coarse.end - 1].end, coarseCandidates);
  }
}

}  // namespace

namespace {

// The nearest centroid of every distinct value, then of every observation through its value.
// Kept as bytes when the centroids allow, so the table stays in the cache for that last pass.
template <class Index>
std::vector<int32_t> nearestOfDistinct(std::span<const Vec3> centroids,
                                       const Observations& observations, IDeltaE& distanceFn,
                                       ClusterSums* sums, std::vector<int32_t> assignments,
                                       Assignments kept) {
  const auto distinct = observations.distinct();
  UninitialisedVector<Index> nearest(distinct.size());  // every entry is written below
  const MetricKind kind = kindOf(distanceFn);
  withDistance(distanceFn, [&](auto distance) {
    if ((kind == MetricKind::SquaredEuclid || kind == MetricKind::Euclid) && observations.grid()) {
      nearestByGrid(*observations.grid(), distinct, centroids, distance, std::span<Index>(nearest));
      return;
    }
    for (std::size_t i = 0; i < distinct.size(); ++i)
      nearest[i] = static_cast<Index>(closest(centroids, distinct[i], distance));
  });
  if (sums != nullptr && kept == Assignments::Skip) {
    sumNearestInOrder<Index>(observations, nearest, {}, *sums);
    return {};
  }
  assignments.resize(observations.size());  // every entry is written below
  if (sums != nullptr) {
    sumNearestInOrder<Index>(observations, nearest, assignments, *sums);
    return assignments;
  }
  const auto distinctIndex = observations.distinctIndex();
  for (std::size_t i = 0; i < assignments.size(); ++i)
    assignments[i] = nearest[static_cast<std::size_t>(distinctIndex[i])];
  return assignments;
}

}  // namespace

std::vector<int32_t> nearestCentroids(std::span<const Vec3> centroids,
                                      const Observations& observations, IDeltaE& distanceFn,
                                      ClusterSums* sums, std::vector<int32_t> recycled,
                                      Assignments kept) {
  if (worksOnDistinct(observations, distanceFn)) {
    return centroids.size() <= 256 ? nearestOfDistinct<uint8_t>(centroids, observations, distanceFn,
                                                                sums, std::move(recycled), kept)
                                   : nearestOfDistinct<int32_t>(centroids, observations, distanceFn,
                                                                sums, std::move(recycled), kept);
  }
  // The plain pass finds every observation's cluster anyway, so it keeps them.
  std::vector<int32_t> nearest = std::move(recycled);
  nearest.resize(observations.size());
  withDistance(distanceFn, [&](auto distance) {
    for (std::size_t i = 0; i < nearest.size(); ++i)
      nearest[i] = closest(centroids, observations[i], distance);
  });
  if (sums != nullptr)
    sumInOrder(
        observations, [&](std::size_t i) { return static_cast<std::size_t>(nearest[i]); }, *sums);
  return nearest;
}

}  // namespace tavo::base::color
