#pragma once
// Calling a metric in the quantiser's hot loops: the CIE 1976 metrics inline, the other metrics
// of this library through their interface. Unknown metrics get the plain per-observation
// algorithm, because only for the library's metrics is it known that equal colours are 0 apart
// and that no difference is negative, which the batch paths rely on.
#include <cmath>

#include "quant/call_distance.hpp"
#include "quant/color_space.hpp"
#include "quant/detail/metric_kernels.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

enum class MetricKind { SquaredEuclid, Euclid, Library, Unknown };

inline MetricKind kindOf(const IDeltaE& metric) {
  if (dynamic_cast<const CallDistanceCIEdE76Sqr*>(&metric)) return MetricKind::SquaredEuclid;
  if (dynamic_cast<const CallDistanceCIEdE76*>(&metric)) return MetricKind::Euclid;
  if (dynamic_cast<const CallDistanceCIEdE94*>(&metric) ||
      dynamic_cast<const CallDistanceCIEdE2000*>(&metric) ||
      dynamic_cast<const CallDistanceHSL*>(&metric) ||
      dynamic_cast<const CallDistanceLabCustom*>(&metric) ||
      dynamic_cast<const CallDistanceLabCustomV2*>(&metric) ||
      dynamic_cast<const CallDistanceLabCustomV3*>(&metric) ||
      dynamic_cast<const CallDistanceLabCustomV4*>(&metric))
    return MetricKind::Library;
  return MetricKind::Unknown;
}

// Whether working on the distinct values gives the results of working on every observation.
inline bool worksOnDistinct(const Observations& observations, const IDeltaE& metric) {
  return observations.isWellFormed() && kindOf(metric) != MetricKind::Unknown;
}

// Calls `body` with a callable (p, q) -> float that returns exactly metric.distance(p, q).
template <class Body>
decltype(auto) withDistance(IDeltaE& metric, Body&& body) {
  switch (kindOf(metric)) {
    case MetricKind::SquaredEuclid:
      return body([](const Vec3& p, const Vec3& q) {
        return static_cast<float>(kernels::sqrSum76(p.data(), q.data()));
      });
    case MetricKind::Euclid:
      return body([](const Vec3& p, const Vec3& q) {
        return static_cast<float>(std::sqrt(kernels::sqrSum76(p.data(), q.data())));
      });
    default:
      return body([&metric](const Vec3& p, const Vec3& q) { return metric.distance(p, q); });
  }
}

}  // namespace tavo::base::color
