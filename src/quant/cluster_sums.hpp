#pragma once
// The float sums of every cluster in observation order, as calculateCentroid makes them, and
// the means they give.
#include <cstdint>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/observations.hpp"

namespace tavo::base::color {

struct ClusterSums {
  explicit ClusterSums(std::size_t clusters)
      : sums(clusters, Vec3{0.0f, 0.0f, 0.0f}), counts(clusters, 0) {}

  // An empty cluster keeps its previous centroid: it has no mean to move to.
  std::vector<Vec3> means(const std::vector<Vec3>& previous) const {
    std::vector<Vec3> out(previous.size());
    for (std::size_t k = 0; k < previous.size(); ++k) {
      if (counts[k] == 0) {
        out[k] = previous[k];
        continue;
      }
      const auto count = static_cast<float>(counts[k]);
      out[k] = {sums[k][0] / count, sums[k][1] / count, sums[k][2] / count};
    }
    return out;
  }

  std::vector<Vec3> sums;
  std::vector<int32_t> counts;
};

// Adds every observation to the sum of its cluster `clusterOf(i)`, which is called once for each
// i in order and must be below the number of clusters. Neighbouring pixels mostly share a
// cluster, so the running sum of a run of one cluster stays in registers instead of making every
// addition wait on the one stored before it.
template <class ClusterOf>
void sumInOrder(const Observations& observations, ClusterOf clusterOf, ClusterSums& out) {
  const auto values = observations.distinct();
  const auto valueOf = observations.distinctIndex();
  const std::size_t n = observations.size();
  if (n == 0) return;
  std::size_t i = 0;
  std::size_t a = clusterOf(0);
  while (true) {
    float s0 = out.sums[a][0], s1 = out.sums[a][1], s2 = out.sums[a][2];
    const std::size_t runStart = i;
    std::size_t next = a;
    do {
      const Vec3& v = values[static_cast<std::size_t>(valueOf[i])];
      s0 += v[0];
      s1 += v[1];
      s2 += v[2];
      if (++i == n) break;
      next = clusterOf(i);
    } while (next == a);
    out.sums[a] = {s0, s1, s2};
    out.counts[a] += static_cast<int32_t>(i - runStart);
    if (i == n) return;
    a = next;
  }
}

}  // namespace tavo::base::color
