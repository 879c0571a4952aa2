#include "reference_kmeans.hpp"

#include <algorithm>
#include <set>

namespace quorvel::testing {

int32_t referenceClosest(const std::vector<Vec3>& centroids, const Vec3& observation,
                         IDeltaE& metric) {
  int32_t best = 0;
  float d = metric.distance(centroids[0], observation);
  for (std::size_t i = 1; i < centroids.size(); ++i) {
    const float e = metric.distance(centroids[i], observation);
    if (e < d) {
      best = static_cast<int32_t>(i);
      d = e;
    }
  }
  return best;
}

std::vector<int32_t> referenceAssign(const std::vector<Vec3>& centroids,
                                     const std::vector<Vec3>& observations, IDeltaE& metric) {
  std::vector<int32_t> out;
  for (const Vec3& o : observations) out.push_back(referenceClosest(centroids, o, metric));
  return out;
}

std::vector<int32_t> referenceScan(const std::vector<Vec3>& observations, IDeltaE& metric,
                                   float threshold, int limit) {
  std::vector<int32_t> chosen;
  for (std::size_t j = 0; j < observations.size(); ++j) {
    bool close = false;
    for (int32_t c : chosen) {
      if (metric.distance(observations[j], observations[c]) <= threshold) {
        close = true;
        break;
      }
    }
    if (close) continue;
    chosen.push_back(static_cast<int32_t>(j));
    if (limit >= 0 && static_cast<int>(chosen.size()) > limit) break;
  }
  return chosen;
}

namespace {

ReferenceModel modelOf(const std::vector<Vec3>& observations, const std::vector<int32_t>& chosen,
                       IDeltaE& metric) {
  ReferenceModel m;
  for (int32_t j : chosen) m.centroids.push_back(observations[j]);
  m.assignments = referenceAssign(m.centroids, observations, metric);
  return m;
}

}  // namespace

// The rule: scan with threshold d; fewer than minColor chosen lowers d by one Step, more than
// maxColor raises it, until a pass lands in the range. The rule alone need not end (the count can
// jump over the range, or the picture holds fewer colours than minColor); the quantiser then
// stops after 64 passes and keeps the pass closest to the range, the earliest of equals. Walked
// literally, a search that has come back to a threshold only repeats the passes it made, so
// stopping there (as the quantiser does) keeps the same pass.
ReferenceModel referenceInitRange(const std::vector<Vec3>& observations, float dist, int minColor,
                                  int maxColor, IDeltaE& metric) {
  std::vector<std::vector<int32_t>> passes;
  float d = dist;
  for (int pass = 0; pass < 64; ++pass) {
    passes.push_back(referenceScan(observations, metric, d));
    const long count = static_cast<long>(passes.back().size());
    if (count < minColor)
      d -= metric.Step();
    else if (count > maxColor)
      d += metric.Step();
    else
      return modelOf(observations, passes.back(), metric);
  }
  // How far a pass lies below the range, else above it, as the walk reads the count.
  const auto outside = [&](const std::vector<int32_t>& chosen) {
    const long count = static_cast<long>(chosen.size());
    return count < minColor ? minColor - count : count > maxColor ? count - maxColor : 0L;
  };
  const auto closest = std::min_element(
      passes.begin(), passes.end(),
      [&](const auto& a, const auto& b) { return outside(a) < outside(b); });
  return modelOf(observations, *closest, metric);
}

// Steps 1 to 7 of the exact-count search as the rules state them. The rules repeat until the
// count is met or the bounds close; in floats the bisection can stall on a threshold it has tried
// already, so the quantiser also stops before scanning a threshold again and after 64 passes,
// keeping the last pass.
ReferenceModel referenceInitCount(const std::vector<Vec3>& observations, int countReq, float dist,
                                  IDeltaE& metric) {
  const long n = static_cast<long>(observations.size());
  float distCurr = dist, distSmall = 0, distBig = 0, e = 0;
  std::set<float> scanned;
  std::vector<int32_t> chosen;
  while (true) {
    // 1. The scan stops as soon as more than countReq are chosen; the last one chosen, the
    //    observation j, gives the estimate.
    chosen = referenceScan(observations, metric, distCurr, countReq);
    const long count = static_cast<long>(chosen.size());
    if (count > countReq) {
      const long j = chosen.back();
      e = static_cast<float>((n / j) * countReq / 2);
    }
    scanned.insert(distCurr);
    // 3. The first bounds, from the estimate.
    if (distSmall == 0) {
      distBig = (distCurr - (static_cast<float>(countReq) - e)) * 1.5f;
      distSmall = (distCurr + static_cast<float>(count - countReq)) * 0.5f;
    }
    // 4.
    if (count > countReq) distSmall = distCurr;
    if (count < countReq) distBig = distCurr;
    // 5.
    distCurr = (distBig + distSmall) * 0.5f;
    // 6.
    const bool searching = count != countReq && distBig - distSmall > 0.001f;
    if (!searching || scanned.size() == 64 || scanned.count(distCurr) > 0) break;
  }
  // 7.
  chosen.resize(std::min(chosen.size(), static_cast<std::size_t>(countReq)));
  return modelOf(observations, chosen, metric);
}

ReferenceModel referenceStep(const std::vector<Vec3>& observations, const ReferenceModel& model,
                             IDeltaE& metric) {
  ReferenceModel next;
  for (std::size_t i = 0; i < model.centroids.size(); ++i) {
    std::vector<Vec3> cluster;
    for (std::size_t j = 0; j < observations.size(); ++j)
      if (model.assignments[j] == static_cast<int32_t>(i)) cluster.push_back(observations[j]);
    if (cluster.empty()) {
      next.centroids.push_back(model.centroids[i]);
      continue;
    }
    Vec3 c{0, 0, 0};
    for (const Vec3& o : cluster)
      for (int k = 0; k < 3; ++k) c[k] += o[k];
    for (int k = 0; k < 3; ++k) c[k] /= static_cast<float>(cluster.size());
    next.centroids.push_back(c);
  }
  next.assignments = referenceAssign(next.centroids, observations, metric);
  next.steps = model.steps + 1;
  return next;
}

ReferenceModel referenceRefine(const std::vector<Vec3>& observations, ReferenceModel model,
                               int maximumIterations, float delta, IDeltaE& metric) {
  const auto converged = [&](const ReferenceModel& a, const ReferenceModel& b) {
    for (std::size_t i = 0; i < a.centroids.size(); ++i)
      if (metric.distance(a.centroids[i], b.centroids[i]) > delta) return false;
    return true;
  };
  ReferenceModel next = referenceStep(observations, model, metric);
  for (int i = 0; i < maximumIterations && !converged(model, next); ++i) {
    ReferenceModel newer = referenceStep(observations, next, metric);
    model = std::move(next);
    next = std::move(newer);
  }
  return next;
}

}  // namespace quorvel::testing
