#include "quant/threshold_scan.hpp"

#include "quant/metric_dispatch.hpp"

namespace tavo::base::color {

namespace {

// `valueAt(i)`, i < count, is observation `indexOf(i)`. A value is checked first against the kept
// colour that turned the previous value away: neighbouring values are alike, so that one usually
// decides. Which kept colour proves a value close does not matter, only whether one does.
template <class Distance, class ValueAt, class IndexOf>
ScanPass scanValues(std::size_t count, ValueAt valueAt, IndexOf indexOf, Distance distance,
                    float threshold, std::size_t limit) {
  ScanPass pass;
  std::vector<Vec3> kept;
  std::size_t witness = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3& v = valueAt(i);
    if (witness < kept.size() && distance(v, kept[witness]) <= threshold) continue;
    bool close = false;
    for (std::size_t c = 0; c < kept.size(); ++c) {
      if (distance(v, kept[c]) <= threshold) {
        witness = c;
        close = true;
        break;
      }
    }
    if (close) continue;
    kept.push_back(v);
    pass.chosen.push_back(indexOf(i));
    if (pass.chosen.size() > limit) {
      pass.stoppedEarly = true;
      break;
    }
  }
  return pass;
}

}  // namespace

ScanPass scanPass(const Observations& observations, IDeltaE& distanceFn, float threshold,
                  std::size_t limit) {
  if (!worksOnDistinct(observations, distanceFn)) {
    return withDistance(distanceFn, [&](auto distance) {
      return scanValues(
          observations.size(), [&](std::size_t i) -> const Vec3& { return observations[i]; },
          [](std::size_t i) { return static_cast<int32_t>(i); }, distance, threshold, limit);
    });
  }
  if (!(threshold >= 0.0f)) {
    // No difference of these metrics is at most a negative threshold, so every observation is
    // kept, repeated colours included.
    ScanPass pass;
    const std::size_t n = observations.size();
    const std::size_t count = n > limit ? limit + 1 : n;
    pass.chosen.resize(count);
    for (std::size_t i = 0; i < count; ++i) pass.chosen[i] = static_cast<int32_t>(i);
    pass.stoppedEarly = n > limit;
    return pass;
  }
  // A repeated colour is 0 from its first occurrence, or from whatever turned that away, so only
  // first occurrences can be kept.
  const auto firstIndex = observations.firstIndex();
  return withDistance(distanceFn, [&](auto distance) {
    const auto distinct = observations.distinct();
    return scanValues(
        distinct.size(), [&](std::size_t i) -> const Vec3& { return distinct[i]; },
        [&](std::size_t i) { return firstIndex[i]; }, distance, threshold, limit);
  });
}

}  // namespace tavo::base::color
