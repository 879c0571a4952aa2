#include "quant/kmeanspp.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "quant/detail/cluster_assignment.hpp"
#include "quant/detail/cluster_sums.hpp"
#include "quant/detail/threshold_search.hpp"
#include "support/loger.hpp"
#include "support/sys.hpp"

namespace tavo::base::color {

using log::Loger;

namespace {

void report(const KMeanspp::OnProgress& onProgress, float value) {
  if (onProgress) onProgress(value);
}

void debug(const std::string& message) { Loger::get().d(KMeanspp::TAG, message); }

int64_t now() { return Sys::currentTimeMillis(); }

// The nearest centroid of every observation; with `sums`, the sums of the clusters too, and then
// Assignments::Skip may leave the assignments out.
std::vector<int32_t> assign(std::span<const Vec3> centroids, const Observations& observations,
                            IDeltaE& distanceFn, ClusterSums* sums,
                            std::vector<int32_t> recycled = {},
                            Assignments kept = Assignments::Keep) {
  if (observations.empty()) return {};
  if (centroids.empty()) throw std::out_of_range("Index was outside the bounds of the array.");
  return nearestCentroids(centroids, observations, distanceFn, sums, std::move(recycled), kept);
}

// Whether the convergence test reads nothing but the centroids, so that the models it compares
// need no assignments.
bool readsCentroidsOnly(const IConverged& converged) {
  return dynamic_cast<const ConvergedCentroidDelta*>(&converged) != nullptr;
}

ClusterSums sumsOf(const DataModel& model) {
  const std::size_t k = model.centroids.size();
  if (model.assignments.size() != model.observations->size())
    throw std::invalid_argument("kmeansStep: one assignment per observation is needed");
  ClusterSums sums(k);
  sumInOrder(
      *model.observations,
      [&](std::size_t i) {
        const auto a = static_cast<std::size_t>(model.assignments[i]);
        if (a >= k) throw std::out_of_range("Index was outside the bounds of the array.");
        return a;
      },
      sums);
  return sums;
}

// One k-means step from the sums of the model's clusters. Unless it is the last, it returns the
// sums of its own clusters too, added up in the pass that finds its assignments, so that the
// next step needs no pass of its own over the pixels; `kept` says whether that pass keeps them.
struct Stepped {
  DataModel model;
  ClusterSums sums;
};

enum class Then { Step, Stop };

Stepped stepFrom(const DataModel& model, const ClusterSums& sums, IDeltaE& distanceFn, Then then,
                 std::vector<int32_t> recycled = {}, Assignments kept = Assignments::Keep) {
  std::vector<Vec3> centroids = sums.means(model.centroids);
  ClusterSums nextSums(centroids.size());
  std::vector<int32_t> assignments =
      assign(centroids, *model.observations, distanceFn, then == Then::Step ? &nextSums : nullptr,
             std::move(recycled), kept);
  return {DataModel(model.observations, std::move(centroids), std::move(assignments)),
          std::move(nextSums)};
}

// The initial model of the chosen observations, with the sums of its clusters.
Stepped initialModel(const KMeanspp::ObservationsPtr& data, const std::vector<int32_t>& chosen,
                     IDeltaE& distanceFn, Assignments kept = Assignments::Keep) {
  std::vector<Vec3> centroids;
  centroids.reserve(chosen.size());
  for (int32_t j : chosen) centroids.push_back((*data)[static_cast<std::size_t>(j)]);
  ClusterSums sums(centroids.size());
  std::vector<int32_t> assignments = assign(centroids, *data, distanceFn, &sums, {}, kept);
  return {DataModel(data, std::move(centroids), std::move(assignments)), std::move(sums)};
}

// Steps 3 to 5 of both searching forms: k-means from the initial model until converged. Each
// step's sums come from the pass that found the previous step's assignments, which keeps them
// as `kept` says.
DataModel refine(Stepped initial, int maximumIterations, IDeltaE& callDistance,
                 IConverged& converged, const KMeanspp::OnProgress& onProgress, Assignments kept) {
  int64_t stepStart = now();
  DataModel model = std::move(initial.model);
  Stepped next = stepFrom(model, initial.sums, callDistance,
                          maximumIterations > 0 ? Then::Step : Then::Stop, {}, kept);
  report(onProgress, 0.3f);
  int64_t stepEnd = now();
  debug(fmt::format("Iteration {} as {} ms.", 0, stepEnd - stepStart));
  int i = 0;
  while (i < maximumIterations && !converged.converged(model, next.model)) {
    stepStart = stepEnd;
    // The older model goes first, so no more than two sets of assignments are held at once, and
    // its assignments are written over by the next step.
    std::vector<int32_t> recycled = std::move(model.assignments);
    model = std::move(next.model);
    ++i;
    next = stepFrom(model, next.sums, callDistance, i < maximumIterations ? Then::Step : Then::Stop,
                    std::move(recycled), kept);
    report(onProgress, 0.3f + 0.05f * static_cast<float>(i));
    stepEnd = now();
    debug(fmt::format("Iteration {} as {} ms.", i, stepEnd - stepStart));
  }
  DataModel result = std::move(next.model);
  // A step that skipped its assignments turned out to be the last: they follow from its centroids.
  if (result.assignments.empty())
    result.assignments = assign(result.centroids, *result.observations, callDistance, nullptr,
                                std::move(model.assignments));
  return result;
}

// The two searching forms: choose the initial centroids, then k-means from them. `initLog`
// names the chosen count and the milliseconds the choice took.
template <class Choose>
DataModel searchAndRefine(const KMeanspp::ObservationsPtr& observations, Choose choose,
                          fmt::format_string<std::size_t, int64_t> initLog, int maximumIterations,
                          IDeltaE& callDistance, IConverged& converged,
                          const KMeanspp::OnProgress& onProgress) {
  const int64_t start = now();
  report(onProgress, 0.05f);
  debug("Start");
  const int64_t initStart = now();
  const Assignments kept = readsCentroidsOnly(converged) ? Assignments::Skip : Assignments::Keep;
  Stepped initial = initialModel(observations, choose(), callDistance, kept);
  report(onProgress, 0.2f);
  debug(fmt::format(initLog, initial.model.centroids.size(), now() - initStart));
  DataModel result =
      refine(std::move(initial), maximumIterations, callDistance, converged, onProgress, kept);
  report(onProgress, 1.0f);
  debug(fmt::format("Success time: {}", now() - start));
  return result;
}

}  // namespace

DataModel KMeanspp::quantize(ObservationsPtr observations, float dist, int minColor, int maxColor,
                             int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                             const OnProgress& onProgress) {
  return searchAndRefine(
      observations,
      [&] { return chooseForRange(*observations, dist, minColor, maxColor, callDistance); },
      "Init palette with {} colors success as {} ms.", maximumIterations, callDistance, converged,
      onProgress);
}

DataModel KMeanspp::quantize(ObservationsPtr observations, int countColor, float dist,
                             int maximumIterations, IDeltaE& callDistance, IConverged& converged,
                             const OnProgress& onProgress) {
  return searchAndRefine(
      observations, [&] { return chooseForCount(*observations, countColor, dist, callDistance); },
      "palette with {} colors success as {} ms.", maximumIterations, callDistance, converged,
      onProgress);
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
  return initialModel(data, chooseForRange(*data, dist, minColor, maxColor, distanceFn), distanceFn)
      .model;
}

DataModel KMeanspp::InitUnique(ObservationsPtr data, int countReq, float dist,
                               IDeltaE& distanceFn) {
  return initialModel(data, chooseForCount(*data, countReq, dist, distanceFn), distanceFn).model;
}

DataModel KMeanspp::kmeansStep(const DataModel& dataModel, IDeltaE& distanceFn) {
  return stepFrom(dataModel, sumsOf(dataModel), distanceFn, Then::Stop).model;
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
  return assign(centroids, observations, distanceFn, nullptr);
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
