#pragma once
// The quantiser written out literally, observation by observation, through the metric interface:
// the oracle the library's batch paths are compared with.
#include <cstdint>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/data_model.hpp"
#include "quant/delta_e.hpp"

namespace quorvel::testing {

using tavo::base::color::IConverged;
using tavo::base::color::IDeltaE;
using tavo::base::color::Vec3;

struct ReferenceModel {
  std::vector<Vec3> centroids;
  std::vector<int32_t> assignments;
  int steps = 0;  // k-means steps made
};

int32_t referenceClosest(const std::vector<Vec3>& centroids, const Vec3& observation,
                         IDeltaE& metric);
std::vector<int32_t> referenceAssign(const std::vector<Vec3>& centroids,
                                     const std::vector<Vec3>& observations, IDeltaE& metric);
// One scan pass; stops once more than `limit` are chosen (limit < 0: no limit). Returns the
// chosen observation indices.
std::vector<int32_t> referenceScan(const std::vector<Vec3>& observations, IDeltaE& metric,
                                   float threshold, int limit = -1);
ReferenceModel referenceInitRange(const std::vector<Vec3>& observations, float dist, int minColor,
                                  int maxColor, IDeltaE& metric);
ReferenceModel referenceInitCount(const std::vector<Vec3>& observations, int countReq, float dist,
                                  IDeltaE& metric);
ReferenceModel referenceStep(const std::vector<Vec3>& observations, const ReferenceModel& model,
                             IDeltaE& metric);
// The iteration loop; convergence is tested on centroids alone with `delta` under `metric`.
ReferenceModel referenceRefine(const std::vector<Vec3>& observations, ReferenceModel model,
                               int maximumIterations, float delta, IDeltaE& metric);

}  // namespace quorvel::testing
