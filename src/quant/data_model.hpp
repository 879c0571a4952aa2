#pragma once
// A quantiser state: the observations, the centroids and each observation's centroid index.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

struct DataModel {
  DataModel() = default;
  DataModel(std::shared_ptr<const Observations> observations, std::vector<Vec3> centroids,
            std::vector<int32_t> assignments)
      : observations(std::move(observations)),
        centroids(std::move(centroids)),
        assignments(std::move(assignments)) {}

  std::shared_ptr<const Observations> observations;  // shared with the caller
  std::vector<Vec3> centroids;
  std::vector<int32_t> assignments;
};

class IConverged {
 public:
  virtual ~IConverged() = default;
  virtual bool converged(const DataModel& dataModel1, const DataModel& dataModel2) = 0;
};

// Converged when no centroid moved by more than `delta` under `callDistance`.
class ConvergedCentroidDelta final : public IConverged {
 public:
  ConvergedCentroidDelta(float delta, std::shared_ptr<IDeltaE> callDistance)
      : delta(delta), callDistance(std::move(callDistance)) {}

  bool converged(const DataModel& dataModel1, const DataModel& dataModel2) override;

  float delta;
  std::shared_ptr<IDeltaE> callDistance;
};

}  // namespace tavo::base::color
