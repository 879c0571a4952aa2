#pragma once
// Children in a grid of equal cells, `cellSize` each and `spacing` apart, filled row by row
// (or column by column) from the start corner. Every child gets exactly the cell size.
//
// The column count is fixed (FixedColumnCount), the row count is fixed (FixedRowCount), or as
// many columns fit the group's width (Flexible). The block of cells in use is aligned inside
// the padding by the child alignment. A start corner on the right or at the bottom mirrors a
// child's column or row within that block, or, with `mirrorsWithinGrid`, within every cell the
// grid has (the base library's LayoutGrid: in a wide grid the first child sits in the far column).
#include "engine/ui/layout/layout_group.hpp"

namespace engine::ui {

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return startCorner_; }
  void setStartCorner(Corner corner) { setProperty(startCorner_, corner); }
  Axis startAxis() const { return startAxis_; }
  void setStartAxis(Axis axis) { setProperty(startAxis_, axis); }
  Vector2 cellSize() const { return cellSize_; }
  void setCellSize(Vector2 size) { setProperty(cellSize_, size); }
  Vector2 spacing() const { return spacing_; }
  void setSpacing(Vector2 spacing) { setProperty(spacing_, spacing); }
  Constraint constraint() const { return constraint_; }
  void setConstraint(Constraint constraint) { setProperty(constraint_, constraint); }
  int constraintCount() const { return constraintCount_; }
  void setConstraintCount(int count) { setProperty(constraintCount_, std::max(1, count)); }
  bool mirrorsWithinGrid() const { return mirrorsWithinGrid_; }
  void setMirrorsWithinGrid(bool on) { setProperty(mirrorsWithinGrid_, on); }

  GridLayoutGroup() = default;

  // How many cells fit along `axis` in a group of `size` (at least 1).
  int cellsThatFit(Axis axis, float size) const;

 protected:
  // For a grid that mirrors within the whole grid from the start.
  explicit GridLayoutGroup(bool mirrorsWithinGrid) : mirrorsWithinGrid_(mirrorsWithinGrid) {}
  void computeLayoutInput(Axis axis) override;
  void placeChildren(Axis axis) override;

 private:
  float spanOf(Axis axis, int cells) const;

  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  bool mirrorsWithinGrid_ = false;
};

}  // namespace engine::ui
