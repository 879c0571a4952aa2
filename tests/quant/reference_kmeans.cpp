#include "reference_kmeans.hpp"

#include <algorithm>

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

std::size_t gap(std::size_t count, int lo, int hi) {
  const auto c = static_cast<long>(count);
  return c < lo ? static_cast<std::size_t>(lo - c) : c > hi ? static_cast<std::size_t>(c - hi) : 0;
}

}  // namespace

ReferenceModel referenceInitRange(const std::vector<Vec3>& observations, float dist, int minColor,
                                  int maxColor, IDeltaE& metric) {
  std::vector<float> tried;
  std::vector<int32_t> best;
  std::size_t bestGap = 0;
  float d = dist;
  while (true) {
    const std::vector<int32_t> chosen = referenceScan(observations, metric, d);
    const std::size_t g = gap(chosen.size(), minColor, maxColor);
    if (tried.empty() || g < bestGap) {
      best = chosen;
      bestGap = g;
    }
    tried.push_back(d);
    if (g == 0) break;
    const float next =
        static_cast<long>(chosen.size()) < minColor ? d - metric.Step() : d + metric.Step();
    if (tried.size() >= 64 || std::find(tried.begin(), tried.end(), next) != tried.end()) break;
    d = next;
  }
  return modelOf(observations, best, metric);
}

ReferenceModel referenceInitCount(const std::vector<Vec3>& observations, int countReq, float dist,
                                  IDeltaE& metric) {
  const long n = static_cast<long>(observations.size());
  float distCurr = dist, distSmall = 0, distBig = 0, e = 0;
  std::vector<float> tried;
  std::vector<int32_t> chosen;
  while (true) {
    chosen = referenceScan(observations, metric, distCurr, countReq);
    const long count = static_cast<long>(chosen.size());
    if (count > countReq) e = static_cast<float>((n / chosen.back()) * countReq / 2);
    if (distSmall == 0) {
      distBig = (distCurr - (static_cast<float>(countReq) - e)) * 1.5f;
      distSmall = (distCurr + static_cast<float>(count - countReq)) * 0.5f;
    }
    if (count > countReq)
      distSmall = distCurr;
    else if (count < countReq)
      distBig = distCurr;
    tried.push_back(distCurr);
    distCurr = (distBig + distSmall) * 0.5f;
    if (!(count != countReq && distBig - distSmall > 0.001f)) break;
    if (tried.size() >= 64 || std::find(tried.begin(), tried.end(), distCurr) != tried.end()) break;
  }
  if (static_cast<int>(chosen.size()) > countReq) chosen.resize(countReq);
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
