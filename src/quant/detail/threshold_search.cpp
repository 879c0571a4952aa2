#include "quant/detail/threshold_search.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "quant/detail/threshold_scan.hpp"
#include "quant/kmeanspp.hpp"
#include "support/loger.hpp"

namespace tavo::base::color {

namespace {

constexpr int kMaxThresholdPasses = 64;

void debug(const std::string& message) { log::Loger::get().d(KMeanspp::TAG, message); }

// How far a count lies outside [minColor, maxColor].
std::size_t gapToRange(std::size_t count, int minColor, int maxColor) {
  const auto c = static_cast<int64_t>(count);
  if (c < minColor) return static_cast<std::size_t>(minColor - c);
  if (c > maxColor) return static_cast<std::size_t>(c - maxColor);
  return 0;
}

bool tried(const std::vector<float>& thresholds, float threshold) {
  return std::find(thresholds.begin(), thresholds.end(), threshold) != thresholds.end();
}

}  // namespace

std::vector<int32_t> chooseForRange(const Observations& data, float dist, int minColor,
                                    int maxColor, IDeltaE& distanceFn) {
  // The search moves the threshold one Step at a time. It gives up when it would go back to a
  // threshold it has tried (the count jumps over the range) or after kMaxThresholdPasses passes
  // (a picture with fewer colours than minColor), keeping the pass closest to the range.
  std::vector<float> thresholds;
  ScanPass best;
  std::size_t bestGap = 0;
  float d = dist;
  while (true) {
    ScanPass pass = scanPass(data, distanceFn, d);
    const std::size_t count = pass.chosen.size();
    debug(fmt::format("Init color {} with distance {}.", count, d));
    const std::size_t gap = gapToRange(count, minColor, maxColor);
    if (thresholds.empty() || gap < bestGap) {
      best = std::move(pass);
      bestGap = gap;
    }
    thresholds.push_back(d);
    if (gap == 0) break;
    const float next =
        static_cast<int64_t>(count) < minColor ? d - distanceFn.Step() : d + distanceFn.Step();
    if (static_cast<int>(thresholds.size()) >= kMaxThresholdPasses || tried(thresholds, next))
      break;
    d = next;
  }
  return std::move(best.chosen);
}

std::vector<int32_t> chooseForCount(const Observations& data, int countReq, float dist,
                                    IDeltaE& distanceFn) {
  if (countReq < 1) throw std::invalid_argument("InitUnique: countReq must be at least 1");
  const auto n = static_cast<int64_t>(data.size());
  float distCurr = dist, distSmall = 0.0f, distBig = 0.0f, e = 0.0f;
  // Bisection in floats can stall when the bounds are neighbouring floats more than 0.001 apart;
  // a repeated threshold, or kMaxThresholdPasses passes, ends it with the last pass.
  std::vector<float> thresholds;
  ScanPass pass;
  while (true) {
    pass = scanPass(data, distanceFn, distCurr, static_cast<std::size_t>(countReq));
    const auto count = static_cast<int64_t>(pass.chosen.size());
    if (pass.stoppedEarly) {
      const int64_t j = pass.chosen.back();
      e = static_cast<float>((n / j) * countReq / 2);
    }
    debug(fmt::format("DistSmall: {} < DistCurr: {} < DistBig: {}; CountRes: {};", distSmall,
                      distCurr, distBig, count));
    if (distSmall == 0.0f) {
      distBig = (distCurr - (static_cast<float>(countReq) - e)) * 1.5f;
      distSmall = (distCurr + static_cast<float>(count - countReq)) * 0.5f;
    }
    if (count > countReq)
      distSmall = distCurr;
    else if (count < countReq)
      distBig = distCurr;
    thresholds.push_back(distCurr);
    distCurr = (distBig + distSmall) * 0.5f;
    if (!(count != countReq && distBig - distSmall > 0.001f)) break;
    if (static_cast<int>(thresholds.size()) >= kMaxThresholdPasses || tried(thresholds, distCurr))
      break;
  }
  if (pass.chosen.size() > static_cast<std::size_t>(countReq))
    pass.chosen.resize(static_cast<std::size_t>(countReq));
  return std::move(pass.chosen);
}

}  // namespace tavo::base::color
