#include "coloring/region_cleanup.hpp"

#include <array>
#include <span>

#include "coloring/coloring_group.hpp"
#include "quant/delta_e.hpp"
#include "quant/metric_dispatch.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::color::IDeltaE;
using tavo::base::color::Vec3;

namespace {

// The distance of "no neighbour", as the plain search starts from.
constexpr float kNoNeighbour = 999999.0f;

// Calls `body` with the region distance under `deltaE`: the CIE 1976 metrics inline (the
// clean-up weighs tens of thousands of neighbours), colours of fewer than three components
// through the metric, which refuses them.
template <class Body>
decltype(auto) withRegionDistance(IDeltaE& deltaE, Body&& body) {
  return tavo::base::color::withDistance(deltaE, [&](auto metric) {
    return body([&deltaE, metric](std::span<const float> p, std::span<const float> q) {
      if (p.size() < 3 || q.size() < 3) return deltaE.distance(p, q);
      return metric(Vec3{p[0], p[1], p[2]}, Vec3{q[0], q[1], q[2]});
    });
  });
}

}  // namespace

template <class Distance>
RegionDistance RegionCleanup::nearestBy(const ColoringGroup& group, Distance distance) const {
  const CellGrid& grid = grid_;
  const int32_t width = grid.width(), height = grid.height();
  const int32_t own = group.slot_;
  const std::span<const float> ownLab = group.colorLab->vec;
  int32_t bestSlot = own;
  float bestDistance = kNoNeighbour;
  // The slots of the neighbours in other regions, in search order, gathered without a branch:
  // about half the neighbours of a small region are its own cells, too many to predict.
  std::array<int32_t, 64> others;
  size_t count = 0;
  auto gather = [&](int32_t j) {
    const int32_t slot = grid.slotOfCell[size_t(j)];
    others[count] = slot;
    count += slot != own ? 1 : 0;
  };
  // Also without a branch: whether a neighbour is nearer than the best so far is as good as
  // random, and skipping a second neighbour in the best region mispredicted as often.
  auto weigh = [&] {
    for (size_t k = 0; k < count; ++k) {
      const int32_t slot = others[k];
      const float d = distance(ownLab, grid.slotGroup[size_t(slot)]->colorLab->vec);
      const bool nearer = d < bestDistance;
      bestDistance = nearer ? d : bestDistance;
      bestSlot = nearer ? slot : bestSlot;
    }
    count = 0;
  };
  for (int32_t c = group.head_, left = group.count_; left > 0;
       --left, c = grid.nextCell[size_t(c)]) {
    const int32_t row = grid.rowOf(c), col = c - row * width;
    if (col > 0) gather(c - 1);
    if (row > 0) gather(c - width);
    if (col + 1 < width) gather(c + 1);
    if (row + 1 < height) gather(c + width);
    if (count + 4 > others.size()) weigh();
  }
  weigh();
  return {bestSlot == own ? const_cast<ColoringGroup*>(&group) : grid.slotGroup[size_t(bestSlot)],
          bestDistance};
}

void RegionCleanup::mergeSmall(const std::vector<ColoringGroup*>& groups, int32_t count,
                               float distance, IDeltaE& deltaE) {
  withRegionDistance(deltaE, [&](auto regionDistance) {
    for (size_t k = 0; k < groups.size(); ++k) {
      ColoringGroup* g = groups[k];
      if (g->isDelete || g->getArea() > count) continue;
      const RegionDistance m = nearestBy(*g, regionDistance);
      if (m.group == g || (distance != -1.0f && !(m.distance < distance))) continue;
      g->colorRgb = m.group->colorRgb;
      g->colorLab = m.group->colorLab;
      merger_.merge(g, m.group);
      --k;  // the same position again: the grown region, or the one that absorbed it
    }
  });
}

}  // namespace tavo::game::coloring::quorvel
