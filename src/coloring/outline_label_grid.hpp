#pragma once
// The page's regions as a compact grid of region numbers with a one-cell frame, so that outline
// tracing reads a neighbour with one load and no bounds test.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavo::game::coloring::quorvel {

class CellGrid;
class ColoringGroup;

class OutlineLabelGrid {
 public:
  // Cells outside the picture, and cells of no live region.
  static constexpr int32_t kNone = -1;

  // Numbers every cell of a width x height picture with the position of its region in `groups`;
  // without cells of that size (no grid, or another size) every cell is of no region.
  OutlineLabelGrid(const CellGrid* cells, const std::vector<ColoringGroup*>& groups, int32_t width,
                   int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // Distance between vertically adjacent cells in the grid.
  ptrdiff_t stride() const { return stride_; }
  // Grid position of the cell (col, row); -1 and width / height are the frame.
  ptrdiff_t at(int32_t col, int32_t row) const { return ptrdiff_t(row + 1) * stride_ + col + 1; }
  int32_t label(ptrdiff_t position) const { return labels_[position]; }

 private:
  int32_t width_;
  int32_t height_;
  ptrdiff_t stride_;
  // Not filled when made: every entry, frame and cells, is written once.
  std::unique_ptr<int32_t[]> labels_;
};

}  // namespace tavo::game::coloring::quorvel
