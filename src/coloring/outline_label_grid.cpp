#include "coloring/outline_label_grid.hpp"

#include "coloring/coloring_group.hpp"

namespace tavo::game::coloring::quorvel {

OutlineLabelGrid::OutlineLabelGrid(int32_t width, int32_t height,
                                   const std::vector<ColoringGroup*>& groups)
    : width_(width),
      height_(height),
      stride_(ptrdiff_t(width) + 2),
      labels_(size_t(stride_) * size_t(height + 2), kNone) {
  // Walking each region's cell list numbers every cell once, without looking a region up by
  // address.
  for (size_t r = 0; r < groups.size(); ++r)
    for (const ColoringPixel cell : groups[r]->getPixels())
      labels_[size_t(at(cell.getCol(), cell.getRow()))] = int32_t(r);
}

}  // namespace tavo::game::coloring::quorvel
