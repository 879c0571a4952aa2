#include "quant/kmeanspp.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "quant/cluster_assignment.hpp"
#include "quant/threshold_scan.hpp"
#include "support/loger.hpp"
#include "support/sys.hpp"

namespace tavo::base::color {

using log::Loger;

namespace {

constexpr int kMaxThresholdPasses = 64;

void report(const KMeanspp::OnProgress& onProgress, float value) {
  if (onProgress) onProgress(value);
}

void debug(const std::string& message) { Loger::get().d(KMeanspp::TAG, message); }

int64_t now() { return Sys::currentTimeMillis(); }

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

DataModel modelOf(const KMeanspp::ObservationsPtr& data, const std::vector<int32_t>& chosen,
                  IDeltaE& distanceFn) {
  std::vector<Vec3> centroids;
  centroids.reserve(chosen.size());
  for (int32_t j : chosen) centroids.push_back((*data)[j]);
  std::vector<int32_t> assignments = KMeanspp::assignClusters(centroids, *data, distanceFn);
  return DataModel(data, std::move(centroids), std::move(assignments));
}

// Steps 3 to 5 of both searching forms: k-means from the initial model until converged.
DataModel refine(DataModel model, int maximumIterations, IDeltaE& callDistance,
                 IConverged& converged, const KMeanspp::OnProgress& onProgress) {
  int64_t stepStart = now();
  DataModel next = KMeanspp::kmeansStep(model, callDistance);
  report(onProgress, 0.3f);
  int64_t stepEnd = now();
  debug(fmt::format("Iteration {} as {} ms.", 0, stepEnd - stepStart));
  int i = 0;
  while (i < maximumIterations && !converged.converged(model, next)) {
    stepStart = stepEnd;
    DataModel newer = KMeanspp::kmeansStep(next, callDistance);
    ++i;
    report(onProgress, 0.3f + 0.05f * static_cast<float>(i));
    stepEnd = now();
    debug(fmt::format("Iteration {} as {} ms.", i, stepEnd - stepStart));
    model = std::move(next);
    next = std::move(newer);
  }
  return next;
}

}  // namespace

DataModel KMeanspp::quantize(ObservationsPtr observations, float dist, int minColor, int maxColor,
                             int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                             const OnProgress& onProgress) {
  const int64_t start = now();
  report(onProgress, 0.05f);
  debug("Start");
  const int64_t initStart = now();
  DataModel model = InitUnique(observations, dist, minColor, maxColor, callDistance);
  report(onProgress, 0.2f);
  debug(fmt::format("Init palette with {} colors success as {} ms.", model.centroids.size(),
                    now() - initStart));
  DataModel result =
      refine(std::move(model), maximumIterations, callDistance, converged, onProgress);
  report(onProgress, 1.0f);
  debug(fmt::format("Success time: {}", now() - start));
  return result;
}

DataModel KMeanspp::quantize(ObservationsPtr observations, int countColor, float dist,
                             int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                             const OnProgress& onProgress) {
  const int64_t start = now();
  report(onProgress, 0.05f);
  debug("Start");
  const int64_t initStart = now();
  DataModel model = InitUnique(observations, countColor, dist, callDistance);
  report(onProgress, 0.2f);
  debug(fmt::format("palette with {} colors success as {} ms.", model.centroids.size(),
                    now() - initStart));
  DataModel result =
      refine(std::move(model), maximumIterations, callDistance, converged, onProgress);
  report(onProgress, 1.0f);
  debug(fmt::format("Success time: {}", now() - start));
  return result;
}

DataModel KMeanspp::quantize(ObservationsPtr observations, int countColor, int maximumIterations,
                             IDeltaE& callDistance, IConverged& converged,
                             const OnProgress& onProgress) {
  return quantize(std::move(observations), countColor, 1.0f, maximumIterations, callDistance,
                  converged, onProgress);
}

DataModel KMeanspp::quantize(ObservationsPtr observations, std::vector<Vec3> centroids,
                             IDeltaE& callDistance, const OnProgress& onProgress) {
  const int64_t start = now();
  report(onProgress, 0.2f);
  debug("Start");
  std::vector<int32_t> assignments = assignClusters(centroids, *observations, callDistance);
  report(onProgress, 1.0f);
  debug(fmt::format("Success time: {} ms.", now() - start));
  return DataModel(std::move(observations), std::move(centroids), std::move(assignments));
}

DataModel KMeanspp::InitUnique(ObservationsPtr data, float dist, int minColor, int maxColor,
                               IDeltaE& distanceFn) {
  // The search moves the threshold one Step at a time. It gives up when it would go back to a
  // threshold it has tried (the count jumps over the range) or after kMaxThresholdPasses passes
  // (a picture with fewer colours than minColor), keeping the pass closest to the range.
  std::vector<float> thresholds;
  ScanPass best;
  std::size_t bestGap = 0;
  float d = dist;
  while (true) {
    ScanPass pass = scanPass(*data, distanceFn, d);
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
  return modelOf(data, best.chosen, distanceFn);
}

DataModel KMeanspp::InitUnique(ObservationsPtr data, int countReq, float dist,
                               IDeltaE& distanceFn) {
  if (countReq < 1) throw std::invalid_argument("InitUnique: countReq must be at least 1");
  const auto n = static_cast<int64_t>(data->size());
  float distCurr = dist, distSmall = 0.0f, distBig = 0.0f, e = 0.0f;
  // Bisection in floats can stall when the bounds are neighbouring floats more than 0.001 apart;
  // a repeated threshold, or kMaxThresholdPasses passes, ends it with the last pass.
  std::vector<float> thresholds;
  ScanPass pass;
  while (true) {
    pass = scanPass(*data, distanceFn, distCurr, static_cast<std::size_t>(countReq));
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
  return modelOf(data, pass.chosen, distanceFn);
}

DataModel KMeanspp::kmeansStep(const DataModel& dataModel, IDeltaE& distanceFn) {
  const Observations& observations = *dataModel.observations;
  const std::vector<Vec3>& previous = dataModel.centroids;
  if (dataModel.assignments.size() != observations.size())
    throw std::invalid_argument("kmeansStep: one assignment per observation is needed");
  // The float sums of every cluster, in observation order, as calculateCentroid makes them.
  // Neighbouring pixels mostly share a cluster, so the running sum of the current run of one
  // cluster stays in registers instead of making every addition wait on the one stored before.
  std::vector<Vec3> sums(previous.size(), Vec3{0.0f, 0.0f, 0.0f});
  std::vector<int32_t> counts(previous.size(), 0);
  const auto values = observations.distinct();
  const auto valueOf = observations.distinctIndex();
  const auto& assignments = dataModel.assignments;
  const std::size_t n = observations.size();
  std::size_t i = 0;
  while (i < n) {
    const auto a = static_cast<std::size_t>(assignments[i]);
    if (a >= previous.size()) throw std::out_of_range("Index was outside the bounds of the array.");
    float s0 = sums[a][0], s1 = sums[a][1], s2 = sums[a][2];
    const std::size_t runStart = i;
    do {
      const Vec3& v = values[static_cast<std::size_t>(valueOf[i])];
      s0 += v[0];
      s1 += v[1];
      s2 += v[2];
      ++i;
    } while (i < n && static_cast<std::size_t>(assignments[i]) == a);
    sums[a] = {s0, s1, s2};
    counts[a] += static_cast<int32_t>(i - runStart);
  }
  // An empty cluster keeps its centroid: it has no mean to move to.
  std::vector<Vec3> centroids(previous.size());
  for (std::size_t k = 0; k < previous.size(); ++k) {
    if (counts[k] == 0) {
      centroids[k] = previous[k];
      continue;
    }
    const auto count = static_cast<float>(counts[k]);
    centroids[k] = {sums[k][0] / count, sums[k][1] / count, sums[k][2] / count};
  }
  std::vector<int32_t> next = assignClusters(centroids, observations, distanceFn);
  return DataModel(dataModel.observations, std::move(centroids), std::move(next));
}

Vec3 KMeanspp::calculateCentroid(std::span<const Vec3> observations) {
  if (observations.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  Vec3 sum{0.0f, 0.0f, 0.0f};
  for (const Vec3& o : observations)
    for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += o[c];
  const auto count = static_cast<float>(observations.size());
  return {sum[0] / count, sum[1] / count, sum[2] / count};
}

std::vector<int32_t> KMeanspp::assignClusters(std::span<const Vec3> centroids,
                                              const Observations& observations,
                                              IDeltaE& distanceFn) {
  if (observations.empty()) return {};
  if (centroids.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  return nearestCentroids(centroids, observations, distanceFn);
}

int32_t KMeanspp::findClosestCentroid(std::span<const Vec3> centroids, const Vec3& observation,
                                      IDeltaE& distanceFn) {
  if (centroids.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  int32_t best = 0;
  float d = distanceFn.distance(centroids[0], observation);
  for (std::size_t i = 1; i < centroids.size(); ++i) {
    const float e = distanceFn.distance(centroids[i], observation);
    if (e < d) {
      best = static_cast<int32_t>(i);
      d = e;
    }
  }
  return best;
}

}  // namespace tavo::base::color
