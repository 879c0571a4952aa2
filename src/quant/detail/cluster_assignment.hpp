#pragma once
// The nearest centroid of every observation (ties to the lowest index).
#include <cstdint>
#include <span>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "quant/detail/cluster_sums.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

// What a pass that adds up the clusters does with the assignments it finds: the next k-means
// step needs only the sums, so a caller that never reads a step's assignments can skip them.
enum class Assignments { Keep, Skip };

// `centroids` must not be empty unless `observations` is. With `sums`, also adds up every
// cluster of the result in the same pass (sized for the centroids, empty so far); then
// Assignments::Skip may leave the result empty. The result is written into `recycled` when that
// has room, so a step can reuse the assignments it drops.
std::vector<int32_t> nearestCentroids(std::span<const Vec3> centroids,
                                      const Observations& observations, IDeltaE& distanceFn,
                                      ClusterSums* sums = nullptr,
                                      std::vector<int32_t> recycled = {},
                                      Assignments assignments = Assignments::Keep);

}  // namespace tavo::base::color
