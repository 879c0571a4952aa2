#pragma once
// The nearest centroid of every observation (ties to the lowest index).
#include <cstdint>
#include <span>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

// `centroids` must not be empty unless `observations` is.
std::vector<int32_t> nearestCentroids(std::span<const Vec3> centroids,
                                      const Observations& observations, IDeltaE& distanceFn);

}  // namespace tavo::base::color
