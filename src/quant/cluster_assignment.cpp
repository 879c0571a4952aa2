/*
 * Finds the nearest centroid by scanning them all under the given metric. If worksOnDistinct
 * agrees, the scan runs once per distinct value and the answers are then spread over the
 * observations; otherwise the scan already yields one answer per observation.
 */
#include "quant/cluster_assignment.hpp"

#include "quant/metric_dispatch.hpp"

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

}  // namespace

std::vector<int32_t> nearestCentroids(std::span<const Vec3> centroids,
                                      const Observations& observations, IDeltaE& distanceFn) {
  const bool distinct = worksOnDistinct(observations, distanceFn);
  const std::span<const Vec3> values = distinct ? observations.distinct() : observations.values();
  std::vector<int32_t> nearest(values.size());
  // The generic lambda receives the metric as a callable, so closest() is instantiated for the
  // type it is given.
  withDistance(distanceFn, [&](auto distance) {
    for (std::size_t i = 0; i < values.size(); ++i) nearest[i] = closest(centroids, values[i], distance);
  });
  if (!distinct) return nearest;
  std::vector<int32_t> assignments(observations.size());
  const auto distinctIndex = observations.distinctIndex();
  // Distinct answers {4, 1} with indices {0, 1, 0} become {4, 1, 4}.
  for (std::size_t i = 0; i < assignments.size(); ++i) assignments[i] = nearest[distinctIndex[i]];
  return assignments;
}

}  // namespace tavo::base::color
