#pragma once
// The palette quantiser: initial centroids by a deterministic distance-threshold scan, refined
// by k-means iterations; or assignment to a fixed palette. Synchronous, on the caller's thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/data_model.hpp"
#include "quant/delta_e.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

class KMeanspp {
 public:
  static constexpr std::string_view TAG = "KMeanspp";
  using OnProgress = std::function<void(float)>;
  using ObservationsPtr = std::shared_ptr<const Observations>;

  // Between minColor and maxColor colours, starting the threshold search at `dist`.
  static DataModel quantize(ObservationsPtr observations, float dist, int minColor, int maxColor,
                            int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                            const OnProgress& onProgress);
  // Exactly countColor colours (fewer if the picture has fewer).
  static DataModel quantize(ObservationsPtr observations, int countColor, float dist,
                            int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                            const OnProgress& onProgress);
  static DataModel quantize(ObservationsPtr observations, int countColor, int maximumIterations,
                            IDeltaE& callDistance, IConverged& converged,
                            const OnProgress& onProgress);
  // Every observation to its nearest given centroid; the centroids come back unchanged.
  static DataModel quantize(ObservationsPtr observations, std::vector<Vec3> centroids,
                            IDeltaE& callDistance, const OnProgress& onProgress);

  static DataModel InitUnique(ObservationsPtr data, float dist, int minColor, int maxColor,
                              IDeltaE& distanceFn);
  static DataModel InitUnique(ObservationsPtr data, int countReq, float dist, IDeltaE& distanceFn);

  static DataModel kmeansStep(const DataModel& dataModel, IDeltaE& distanceFn);
  // The mean of a cluster; an empty cluster throws std::out_of_range.
  static Vec3 calculateCentroid(std::span<const Vec3> observations);
  static std::vector<int32_t> assignClusters(std::span<const Vec3> centroids,
                                             const Observations& observations, IDeltaE& distanceFn);
  // Ties go to the lowest index; no centroids throws std::out_of_range.
  static int32_t findClosestCentroid(std::span<const Vec3> centroids, const Vec3& observation,
                                     IDeltaE& distanceFn);
};

}  // namespace tavo::base::color
