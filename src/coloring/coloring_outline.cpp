// Outline stages of the conversion: tracing every region's border, thinning the shared borders
// alike on both sides, and smoothing the outlines into cubic Bezier chains.
#include <fmt/format.h>

#include "coloring/coloring.hpp"
#include "coloring/outline_label_grid.hpp"
#include "coloring/outline_smoothing.hpp"
#include "coloring/outline_thinning.hpp"
#include "coloring/outline_trace.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {

void Coloring::CreatePoints() {
  const OutlineLabelGrid labels(*this);
  OutlineTracer tracer(labels);
  // A vertex of no region, copied and placed for each traced corner.
  const ColoringPoint blank(*this, -1.0f, -1.0f);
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
    for (const OutlineCorner& corner : corners) {
      ColoringPoint& point = points.emplace_back(blank);
      point.x = float(corner.x);
      point.y = float(corner.y);
      for (int32_t j = 0; j < corner.regions.count; ++j)
        point.groups.Add(groups[size_t(corner.regions.labels[size_t(j)])]);
    }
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
