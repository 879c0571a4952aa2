#include "coloring/outline_label_grid.hpp"

#include <unordered_map>

#include "coloring/coloring.hpp"

namespace tavo::game::coloring::quorvel {

OutlineLabelGrid::OutlineLabelGrid(const Coloring& page)
    : width_(page.bitmap.width),
      height_(page.bitmap.height),
      stride_(ptrdiff_t(width_) + 2),
      labels_(size_t(stride_) * size_t(height_ + 2), kNone) {
  std::unordered_map<const ColoringGroup*, int32_t> numbers;
  numbers.reserve(page.groups.size());
  for (size_t r = 0; r < page.groups.size(); ++r) numbers.emplace(page.groups[r], int32_t(r));
  const Coloring::PixelGroups pxsGroup = page.GetPxsGroup();
  if (pxsGroup.size() != size_t(width_) * size_t(height_)) return;
  // Most cells belong to the region of the cell on their left or above, so the address is looked
  // up only where a run starts that neither neighbour explains.
  std::vector<const ColoringGroup*> above(size_t(width_), nullptr);
  size_t index = 0;
  for (int32_t row = 0; row < height_; ++row) {
    const ColoringGroup* left = nullptr;
    int32_t leftLabel = kNone;
    for (int32_t col = 0; col < width_; ++col, ++index) {
      const ColoringGroup* group = pxsGroup[index];
      const ptrdiff_t position = at(col, row);
      int32_t number;
      if (group == left) {
        number = leftLabel;
      } else if (group == above[size_t(col)]) {
        number = labels_[size_t(position - stride_)];
      } else {
        const auto found = numbers.find(group);
        number = found == numbers.end() ? kNone : found->second;
      }
      labels_[size_t(position)] = number;
      above[size_t(col)] = left = group;
      leftLabel = number;
    }
  }
}

}  // namespace tavo::game::coloring::quorvel
