#include "coloring/outline_label_grid.hpp"

#include <unordered_map>

#include "coloring/coloring_pixel.hpp"

namespace tavo::game::coloring::quorvel {

OutlineLabelGrid::OutlineLabelGrid(const CellGrid* cells, const std::vector<ColoringGroup*>& groups,
                                   int32_t width, int32_t height)
    : width_(width),
      height_(height),
      stride_(ptrdiff_t(width_) + 2),
      labels_(size_t(stride_) * size_t(height_ + 2), kNone) {
  if (cells == nullptr || size_t(cells->size()) != size_t(width_) * size_t(height_)) return;
  std::unordered_map<const ColoringGroup*, int32_t> numbers;
  numbers.reserve(groups.size());
  for (size_t r = 0; r < groups.size(); ++r) numbers.emplace(groups[r], int32_t(r));
  // Cells name their region through a slot, so a region's number is looked up once per slot,
  // when a cell first names it (most slots belong to regions absorbed long ago and are never
  // named).
  constexpr int32_t unresolved = kNone - 1;
  std::vector<int32_t> slotNumber(cells->slotGroup.size(), unresolved);
  const int32_t* slotOfCell = cells->slotOfCell.data();
  for (int32_t row = 0; row < height_; ++row) {
    int32_t* out = labels_.data() + at(0, row);
    for (int32_t col = 0; col < width_; ++col) {
      const auto slot = size_t(*slotOfCell++);
      int32_t& number = slotNumber[slot];
      if (number == unresolved) {
        const auto found = numbers.find(cells->slotGroup[slot]);
        number = found == numbers.end() ? kNone : found->second;
      }
      out[col] = number;
    }
  }
}

}  // namespace tavo::game::coloring::quorvel
