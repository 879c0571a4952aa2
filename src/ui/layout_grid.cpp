/*
 * Measures and places equal cells in one pass per axis. The horizontal pass reports a width and
 * only anchors the children; the vertical pass reports a height, then sets place and size of each
 * child on both axes. In Flexible mode the group's width must be settled before the vertical pass,
 * because the number of columns that fit is read from it.
 */
#include "ui/layout_grid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace tavo::base::component {

using engine::ui::along;
using UiAxis = engine::ui::Axis;

namespace {

// ceil(n / d) a hair below, so an exact quotient is not rounded up by float error.
int ceilOf(int n, int d) { return int(std::ceil(float(n) / float(std::max(1, d)) - 0.001f)); }

}  // namespace

// Length of a run of cells with its padding. There is one gap fewer than cells, so one spacing is
// taken back: three cells of 100 with spacing 10 and no padding give 3 x 110 - 10 = 320.
float LayoutGrid::span(UiAxis axis, int cells) const {
  return padding().along(axis) + float(cells) * (along(m_CellSize, axis) + along(m_Spacing, axis)) -
         along(m_Spacing, axis);
}

int LayoutGrid::cellsThatFit(UiAxis axis) const {
  const float step = along(m_CellSize, axis) + along(m_Spacing, axis);
  if (step <= 0.0f) return 1;
  // The reverse of span: one spacing is added because the last cell has no gap after it. A width
  // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3, and the extra 0.001 keeps float
  // error from flooring that to 2.
  const float room = ownSize(axis) - padding().along(axis) + along(m_Spacing, axis) + 0.001f;
  return std::max(1, int(std::floor(room / step)));
}

void LayoutGrid::computeLayoutInput(UiAxis axis) {
  const int n = int(children().size());
  if (axis == UiAxis::Horizontal) {
    int minColumns = 1, preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
      minColumns = preferredColumns = ceilOf(n, m_ConstraintCount);
    } else {
      // Flexible prefers a roughly square grid, so 10 children ask for 4 columns, but its minimum
      // stays at one column.
      preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    setLayoutInput(axis, span(axis, minColumns), span(axis, preferredColumns), -1.0f);
    return;
  }
  int rows = 0;
  if (m_Constraint == Constraint::FixedRowCount)
    rows = m_ConstraintCount;
  else if (m_Constraint == Constraint::FixedColumnCount)
    rows = ceilOf(n, m_ConstraintCount);
  else
    rows = ceilOf(n, cellsThatFit(UiAxis::Horizontal));
  setLayoutInput(axis, span(axis, rows), span(axis, rows), -1.0f);
}

void LayoutGrid::placeChildren(UiAxis axis) {
  if (axis == UiAxis::Horizontal) {
    // Anchored at the upper left; the places follow once the widths are known.
    for (engine::ui::RectTransform* child : children()) {
      engine::ui::RectValues v = child->values();
      v.anchorMin = v.anchorMax = {0.0f, 1.0f};
      child->setValues(v);
    }
    return;
  }
  const int n = int(children().size());
  int cellsX = 1, cellsY = 1;
  if (m_Constraint == Constraint::FixedColumnCount) {
    cellsX = m_ConstraintCount;
    cellsY = ceilOf(n, cellsX);
  } else if (m_Constraint == Constraint::FixedRowCount) {
    cellsY = m_ConstraintCount;
    cellsX = ceilOf(n, cellsY);
  } else {
    cellsX = cellsThatFit(UiAxis::Horizontal);
    cellsY = cellsThatFit(UiAxis::Vertical);
  }
  cellsX = std::max(1, cellsX);
  cellsY = std::max(1, cellsY);
  const bool rowsFirst = m_StartAxis == Axis::Horizontal;
  const int perMain = rowsFirst ? cellsX : cellsY;
  // The aligned block covers only the cells in use: 3 children in a row of 4 are aligned as a
  // block 3 cells wide.
  const int actualMain = std::min(perMain, n);
  const int actualOther = std::min(rowsFirst ? cellsY : cellsX, ceilOf(n, perMain));
  const int usedX = rowsFirst ? actualMain : actualOther;
  const int usedY = rowsFirst ? actualOther : actualMain;
  const float blockX = m_CellSize.x * float(usedX) + m_Spacing.x * float(std::max(0, usedX - 1));
  const float blockY = m_CellSize.y * float(usedY) + m_Spacing.y * float(std::max(0, usedY - 1));
  const float startX = startOffset(UiAxis::Horizontal, blockX);
  const float startY = startOffset(UiAxis::Vertical, blockY);
  const bool fromRight = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
  const bool fromBottom = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 4 cells in a row, child 5 gets column 1 and row 1; a start corner on the right then
    // turns that column into 4 - 1 - 1 = 2.
    int column = rowsFirst ? i % perMain : i / perMain;
    int row = rowsFirst ? i / perMain : i % perMain;
    if (fromRight) column = cellsX - 1 - column;
    if (fromBottom) row = cellsY - 1 - row;
    engine::ui::RectTransform& child = *children()[size_t(i)];
    setChildAlongAxis(child, UiAxis::Horizontal,
                      startX + (m_CellSize.x + m_Spacing.x) * float(column), &m_CellSize.x);
    setChildAlongAxis(child, UiAxis::Vertical, startY + (m_CellSize.y + m_Spacing.y) * float(row),
                      &m_CellSize.y);
  }
}

}  // namespace tavo::base::component
