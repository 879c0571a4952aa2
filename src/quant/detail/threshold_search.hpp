#pragma once
// The two threshold searches of the quantiser's initial colours: move the distance threshold of
// the scan until it keeps a count of colours in a range, or exactly a count.
#include <cstdint>
#include <vector>

#include "quant/delta_e.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

// The observations chosen by the pass the colour-range search settles on.
std::vector<int32_t> chooseForRange(const Observations& data, float dist, int minColor,
                                    int maxColor, IDeltaE& distanceFn);
// At most countReq observations of the exact-count search's last pass; countReq below 1 throws
// std::invalid_argument.
std::vector<int32_t> chooseForCount(const Observations& data, int countReq, float dist,
                                    IDeltaE& distanceFn);

}  // namespace tavo::base::color
