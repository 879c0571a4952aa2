/*
 * Resolves cells to regions through slots: a cell stores a slot number and slotGroup gives the
 * region, with slot 0 standing for Empty. A handle with a grid reads and writes that shared table,
 * so its copies agree, whereas a handle without one keeps its own group.
 */
#include "coloring/coloring_pixel.hpp"

#include <algorithm>
#include <stdexcept>

#include "coloring/coloring_group.hpp"

namespace tavo::game::coloring::quorvel {

ColoringPixel::ColoringPixel(int32_t index, int32_t col, int32_t row)
    : index_(index), col_(col), row_(row) {}

ColoringGroup* ColoringPixel::getGroup() const {
  if (grid_ != nullptr) return grid_->groupOf(index_);
  return ownGroup_ != nullptr ? ownGroup_ : &ColoringGroup::Empty;
}

void ColoringPixel::setGroup(ColoringGroup* group) {
  if (grid_ != nullptr)
    grid_->slotOfCell[size_t(index_)] = grid_->slotFor(group);
  else
    ownGroup_ = group;
}

CellGrid::CellGrid(int32_t width, int32_t height) : CellGrid(width, height, Unwritten{}) {
  std::fill(slotOfCell.begin(), slotOfCell.end(), kEmptySlot);
  std::fill(nextCell.begin(), nextCell.end(), kEnd);
}

CellGrid::CellGrid(int32_t width, int32_t height, Unwritten)
    : slotOfCell(size_t(width) * size_t(height)),
      slotGroup{&ColoringGroup::Empty},
      nextCell(size_t(width) * size_t(height)),
      width_(width),
      height_(height),
      byWidth_(width) {}

int32_t CellGrid::slotFor(ColoringGroup* group) {
  if (group == nullptr || group == &ColoringGroup::Empty) return kEmptySlot;
  if (group->grid_ == nullptr) {
    group->grid_ = this;
    group->slot_ = static_cast<int32_t>(slotGroup.size());
    slotGroup.push_back(group);
  } else if (group->grid_ != this) {
    // Slots index one grid's slotGroup, so a region's number would name some other region on a
    // second grid.
    throw std::invalid_argument("a region holds cells of one page only");
  } else if (group->slot_ < 0) {
    // Covers a region that got its grid without a slot, as an empty one does when join hands it
    // cells.
    group->slot_ = static_cast<int32_t>(slotGroup.size());
    slotGroup.push_back(group);
  }
  return group->slot_;
}

}  // namespace tavo::game::coloring::quorvel
