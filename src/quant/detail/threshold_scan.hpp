#pragma once
// One pass of the distance-threshold scan: walk the observations in order and keep each one
// that is farther than the threshold from every one kept before it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "quant/delta_e.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

struct ScanPass {
  std::vector<int32_t> chosen;  // observation indices, in the order chosen
  bool stoppedEarly = false;    // the count went past the limit; the last one chosen stopped it
};

// Stops as soon as more than `limit` observations are chosen.
ScanPass scanPass(const Observations& observations, IDeltaE& distanceFn, float threshold,
                  std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace tavo::base::color
