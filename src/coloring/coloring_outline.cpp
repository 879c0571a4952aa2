// Outline stages of the conversion: tracing every region's border, thinning the shared borders
// alike on both sides, and smoothing the outlines into cubic Bezier chains.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "coloring/coloring.hpp"
#include "coloring/outline_label_grid.hpp"
#include "coloring/outline_smoothing.hpp"
#include "coloring/outline_thinning.hpp"
#include "coloring/outline_trace.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {

void Coloring::CreatePoints() {
  const OutlineLabelGrid labels(grid_.get(), groups, bitmap.width, bitmap.height);
  OutlineTracer tracer(labels);
  // The region of each label one place up, so that "no region" reads the null at the front.
  std::vector<ColoringGroup*> regionOf(groups.size() + 1, nullptr);
  std::copy(groups.begin(), groups.end(), regionOf.begin() + 1);
  const auto around = [&](const CornerRegions& regions) {
    std::array<ColoringGroup*, 4> items{};
    for (size_t j = 0; j < items.size(); ++j) items[j] = regionOf[size_t(regions.labels[j] + 1)];
    return ColoringPoint::GroupList(items);
  };
  for (size_t r = 0; r < groups.size(); ++r) {
    ColoringGroup& group = *groups[r];
    if (group.getPixels().empty()) continue;
    const ColoringPixel start = group.getPixels().front();
    // The walk ends only where it began, so it must begin inside the region.
    if (labels.label(labels.at(start.getCol(), start.getRow())) != int32_t(r)) {
      tavo::base::log::Loger::get().e(
          TAG, fmt::format("No outline for region {0}: its first cell is not its own", r));
      continue;
    }
    const std::vector<OutlineCorner>& corners =
        tracer.trace(int32_t(r), start.getCol(), start.getRow());
    std::vector<ColoringPoint> points;
    points.reserve(corners.size());
    for (const OutlineCorner& corner : corners)
      points.emplace_back(*this, float(corner.x), float(corner.y), around(corner.regions));
    group.setPoints(std::move(points));
  }
}

void Coloring::CleanPointsDense(float sqrDistance) {
  OutlineThinning(groups, bitmap.width, bitmap.height).run(sqrDistance);
}

void Coloring::InterpolatePaths(float scale) {
  for (ColoringGroup* group : groups)
    group->SetPointsCurves(smoothClosedOutline(group->GetPointsSample(), scale));
}

}  // namespace tavo::game::coloring::quorvel
