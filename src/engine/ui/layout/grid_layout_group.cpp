/*
 * Works out how many columns and rows of equal cells the children need, reports the size that
 * takes, and then places the children. Widths must be settled before heights, because a flexible
 * grid counts its rows from the width it was given. The horizontal placing pass only sets anchors
 * and sizes; the vertical one positions the children on both axes.
 */
#include "engine/ui/layout/grid_layout_group.hpp"

#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

// The ceiling of a / b, a hair below so that an exact quotient is not rounded up by float error.
int ceilDiv(int a, int b) { return int(std::ceil(float(a) / float(b) - 0.001f)); }

}  // namespace

// Each cell brings a gap and the last gap is taken off: 3 cells of 100 with spacing 10 and padding
// 20 span 20 + 330 - 10 = 340.
float GridLayoutGroup::spanOf(Axis axis, int cells) const {
  return padding().along(axis) + (along(cellSize_, axis) + along(spacing_, axis)) * float(cells) -
         along(spacing_, axis);
}

// One spacing is added to the room because the last cell needs no gap after it: 320 without
// padding holds (320 + 10) / 110 = 3 cells of 100 spaced 10. The 0.001 keeps such an exact fit
// from rounding down to 2. A step of zero or less cannot be divided by and gives 1.
int GridLayoutGroup::cellsThatFit(Axis axis, float size) const {
  const float step = along(cellSize_, axis) + along(spacing_, axis);
  if (step <= 0.0f) return 1;
  return std::max(
      1, int(std::floor((size - padding().along(axis) + along(spacing_, axis) + 0.001f) / step)));
}

void GridLayoutGroup::computeLayoutInput(Axis axis) {
  const int n = int(children().size());
  if (axis == Axis::Horizontal) {
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      minColumns = preferredColumns = ceilDiv(n, constraintCount_);
    } else {
      minColumns = 1;
      // Close to a square: 7 children prefer 3 columns.
      preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    setLayoutInput(axis, spanOf(axis, minColumns), spanOf(axis, preferredColumns), -1.0f);
    return;
  }
  int rows = 0;
  if (constraint_ == Constraint::FixedColumnCount)
    rows = ceilDiv(n, constraintCount_);
  else if (constraint_ == Constraint::FixedRowCount)
    rows = constraintCount_;
  else
    rows = ceilDiv(n, cellsThatFit(Axis::Horizontal, ownSize(Axis::Horizontal)));
  const float height = spanOf(axis, rows);
  setLayoutInput(axis, height, height, -1.0f);
}

void GridLayoutGroup::placeChildren(Axis axis) {
  // Horizontal pass: every child anchored at the group's upper-left corner; the places follow
  // in the vertical pass, once the widths are known.
  if (axis == Axis::Horizontal) {
    for (RectTransform* child : children()) {
      RectValues v = child->values();
      v.anchorMin = v.anchorMax = {0.0f, 1.0f};
      v.sizeDelta = cellSize_;
      child->setValues(v);
    }
    return;
  }
  const int n = int(children().size());
  const Vector2 size{ownSize(Axis::Horizontal), ownSize(Axis::Vertical)};
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = n > 0 ? ceilDiv(n, cellsX) : 1;
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = n > 0 ? ceilDiv(n, cellsY) : 1;
  } else {
    cellsX = cellsThatFit(Axis::Horizontal, size.x);
    cellsY = cellsThatFit(Axis::Vertical, size.y);
  }
  cellsX = std::max(1, cellsX);
  cellsY = std::max(1, cellsY);

  // Cells along the start axis before the next row (or column) begins, and the block in use.
  const bool rowsFirst = startAxis_ == Axis::Horizontal;
  const int perLine = rowsFirst ? cellsX : cellsY;
  const int otherCount = rowsFirst ? cellsY : cellsX;
  // The block covers only cells in use, so 2 children in a grid of 3 columns are aligned as a
  // block 2 wide and 1 high; 5 children make it 3 by 2.
  const int usedAlong = std::min(perLine, n);
  const int usedAcross = std::min(otherCount, n > 0 ? ceilDiv(n, perLine) : 0);
  const Vector2 used = rowsFirst ? Vector2{float(usedAlong), float(usedAcross)}
                                 : Vector2{float(usedAcross), float(usedAlong)};
  // One gap fewer than cells; the max stops an empty grid from counting a gap of -1.
  const Vector2 block{used.x * cellSize_.x + std::max(0.0f, used.x - 1) * spacing_.x,
                      used.y * cellSize_.y + std::max(0.0f, used.y - 1) * spacing_.y};
  const Vector2 start{startOffset(Axis::Horizontal, block.x), startOffset(Axis::Vertical, block.y)};

  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per line and rows first, child 4 lands in column 1 of row 1, both counted from 0.
    int column = rowsFirst ? i % perLine : i / perLine;
    int row = rowsFirst ? i / perLine : i % perLine;
    // With 2 children in 5 columns, the first goes to column 1 when mirrored within the block and
    // to column 4 when mirrored within the grid. The start offset comes from the used block in
    // both cases.
    if (fromRight) column = (mirrorsWithinGrid_ ? cellsX : int(used.x)) - 1 - column;
    if (fromBottom) row = (mirrorsWithinGrid_ ? cellsY : int(used.y)) - 1 - row;
    setChildAlongAxis(*children()[size_t(i)], Axis::Horizontal,
                      start.x + (cellSize_.x + spacing_.x) * float(column), &cellSize_.x);
    setChildAlongAxis(*children()[size_t(i)], Axis::Vertical,
                      start.y + (cellSize_.y + spacing_.y) * float(row), &cellSize_.y);
  }
}

}  // namespace engine::ui
