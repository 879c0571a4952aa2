// Region segmentation of the page: its operations forward to the stages on the cell grid and the
// region store (building, merging, clean-up).
#include <fmt/format.h>

#include <stdexcept>

#include "coloring/coloring.hpp"
#include "coloring/region_building.hpp"
#include "coloring/region_cleanup.hpp"
#include "coloring/region_merging.hpp"
#include "quant/delta_e.hpp"
#include "support/color.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::colorsEqual;
using tavo::base::color::IDeltaE;

// Builds the regions from the bitmap once; a second call throws. The grid is made only after the
// size checks, so a rejected picture leaves `grid_` null and the call can be repeated.
void Coloring::CreateGroups() {
  if (grid_) throw std::logic_error("the page has its regions already");
  pxs = bitmap.pixels;
  const std::vector<tavo::base::Color>& px = *pxs;
  const int32_t width = bitmap.width;
  // The sign tests are needed because the casts wrap: -1 by -1 would multiply to 1 and accept a
  // single pixel.
  if (width < 0 || bitmap.height < 0 || px.size() != size_t(width) * size_t(bitmap.height))
    throw std::invalid_argument(
        fmt::format("a picture of {}x{} cannot hold {} pixels", width, bitmap.height, px.size()));
  grid_ = std::make_unique<CellGrid>(width, bitmap.height, CellGrid::Unwritten{});
  RegionBuilder(*grid_, ownedGroups_).build(px, groups);
  UpdateGroups();
}

// Compares the two cells' own pixels, not their regions' colours; `at` throws on an index outside
// the picture before `groupOf` is reached.
void Coloring::JoinGroup(int32_t idxCurr, int32_t idxPrev) {
  if (!grid_) throw std::logic_error("the page has no regions yet");
  if (colorsEqual(pxs->at(size_t(idxCurr)), pxs->at(size_t(idxPrev))))
    JoinGroup(grid_->groupOf(idxCurr), grid_->groupOf(idxPrev));
}

ColoringGroup* Coloring::JoinGroup(ColoringGroup* groupOne, ColoringGroup* groupTwo) {
  // Tested before the grid, so joining a region with itself succeeds even on a page without
  // regions.
  if (groupOne == groupTwo) return groupOne;
  if (!grid_) throw std::invalid_argument("only regions of this page can be merged");
  return RegionMerger(*grid_).merge(groupOne, groupTwo);
}

void Coloring::JoinGroup() {
  if (grid_) RegionMerger(*grid_).joinEqualNeighbours(groups);
  UpdateGroups();
}

void Coloring::CleanGroupMini(int32_t count, float distance, IDeltaE& deltaE) {
  if (grid_) RegionCleanup(*grid_).mergeSmall(groups, count, distance, deltaE);
  UpdateGroups();
}

// Measures `group` against the region across each of its pixels' four sides. When none is nearer
// than the starting 999999, the result still names `group` itself, which tells a caller that
// nothing was found.
Coloring::ColoringGroupDistance Coloring::findGroupMinDistance(ColoringGroup* group,
                                                               IDeltaE& deltaE) {
  ColoringGroupDistance valCurr{group, 999999.0f};
  for (const ColoringPixel p : group->getPixels()) {
    minDistance(p, p.getPixelL(), valCurr, deltaE);
    minDistance(p, p.getPixelT(), valCurr, deltaE);
    minDistance(p, p.getPixelR(), valCurr, deltaE);
    minDistance(p, p.getPixelB(), valCurr, deltaE);
  }
  return valCurr;
}

void Coloring::minDistance(const ColoringPixel& p, const ColoringPixel& pN,
                           ColoringGroupDistance& valCurr, IDeltaE& deltaE) {
  if (pN.getIndex() < 0) return;
  ColoringGroup* own = p.getGroup();
  ColoringGroup* other = pN.getGroup();
  if (other == own) return;
  const float d = deltaE.distance(own->colorLab->vec, other->colorLab->vec);
  // Strictly less, so the first of equally near regions stays: distances 12, 7, 7 met in that
  // order keep the second region.
  if (d < valCurr.distance) {
    valCurr.distance = d;
    valCurr.group = other;
  }
}

}  // namespace tavo::game::coloring::quorvel
