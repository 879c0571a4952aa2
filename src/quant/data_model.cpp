/*
 * Compares two quantiser states centroid by centroid, paired by index, and stops at the first that
 * moved too far.
 */
#include "quant/data_model.hpp"

#include <stdexcept>

namespace tavo::base::color {

bool ConvergedCentroidDelta::converged(const DataModel& dataModel1, const DataModel& dataModel2) {
  const auto& before = dataModel1.centroids;
  const auto& after = dataModel2.centroids;
  // Surplus centroids in `after` are ignored, and an empty `before` counts as converged.
  if (after.size() < before.size())
    throw std::out_of_range("Index was outside the bounds of the array.");
  for (std::size_t i = 0; i < before.size(); ++i)
    if (callDistance->distance(before[i], after[i]) > delta) return false;
  return true;
}

}  // namespace tavo::base::color
