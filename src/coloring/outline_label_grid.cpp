#include "coloring/outline_label_grid.hpp"

#include <algorithm>

#include "coloring/coloring_pixel.hpp"
#include "coloring/outline_region_numbers.hpp"

namespace tavo::game::coloring::quorvel {

OutlineLabelGrid::OutlineLabelGrid(const CellGrid* cells, const std::vector<ColoringGroup*>& groups,
                                   int32_t width, int32_t height)
    : width_(width),
      height_(height),
      stride_(ptrdiff_t(width_) + 2),
      labels_(std::make_unique_for_overwrite<int32_t[]>(size_t(stride_) * size_t(height_ + 2))) {
  int32_t* const all = labels_.get();
  const ptrdiff_t size = stride_ * ptrdiff_t(height_ + 2);
  if (cells == nullptr || size_t(cells->size()) != size_t(width_) * size_t(height_)) {
    std::fill(all, all + size, kNone);
    return;
  }
  // The frame's top row and the left cell of the first row; each row's right cell and the next
  // row's left one lie side by side, and the bottom row follows the last right cell.
  std::fill(all, all + at(0, 0), kNone);
  std::fill(all + at(width_, height_ - 1), all + size, kNone);
  const RegionNumbers numbers(groups);
  // Cells name their region through a slot, so a region's number is looked up once per slot,
  // when a cell first names it (most slots belong to regions absorbed long ago and are never
  // named).
  constexpr int32_t unresolved = kNone - 1;
  std::vector<int32_t> slotNumber(cells->slotGroup.size(), unresolved);
  const int32_t* slotOfCell = cells->slotOfCell.data();
  for (int32_t row = 0; row < height_; ++row) {
    int32_t* out = all + at(0, row);
    if (row > 0) out[-2] = out[-1] = kNone;
    for (int32_t col = 0; col < width_; ++col) {
      const auto slot = size_t(*slotOfCell++);
      int32_t& number = slotNumber[slot];
      if (number == unresolved) {
        number = numbers.find(cells->slotGroup[slot]);
      }
      out[col] = number;
    }
  }
}

}  // namespace tavo::game::coloring::quorvel
