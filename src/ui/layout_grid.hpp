#pragma once
// The base library's grid layout group: equal cells from a start corner along a start axis,
// with a fixed column count, a fixed row count or as many columns as fit (Flexible); every child
// gets exactly the cell size. It is the UI's grid group with the library's defaults and names
// (cell 100 x 100, no spacing, Flexible with a count of 2, the upper left, rows first) and one
// rule of its own: a start corner on the right or at the bottom mirrors the column or row within
// the grid's whole cell count, so the first child sits in the far column even of a wide grid.
#include "engine/ui/layout/grid_layout_group.hpp"

namespace tavo::base::component {

class LayoutGrid : public engine::Cloneable<LayoutGrid, engine::ui::GridLayoutGroup> {
 public:
  using Corner = GridLayoutGroup::Corner;
  using Axis = engine::ui::Axis;
  using Constraint = GridLayoutGroup::Constraint;

  LayoutGrid() : Cloneable(true) {}

  // The library's properties; each setter marks the layout for rebuilding when it changes.
  Corner startCorner() const { return GridLayoutGroup::startCorner(); }
  void startCorner(Corner v) { setStartCorner(v); }
  Axis startAxis() const { return GridLayoutGroup::startAxis(); }
  void startAxis(Axis v) { setStartAxis(v); }
  engine::Vector2 cellSize() const { return GridLayoutGroup::cellSize(); }
  void cellSize(engine::Vector2 v) { setCellSize(v); }
  engine::Vector2 spacing() const { return GridLayoutGroup::spacing(); }
  void spacing(engine::Vector2 v) { setSpacing(v); }
  Constraint constraint() const { return GridLayoutGroup::constraint(); }
  void constraint(Constraint v) { setConstraint(v); }
  int constraintCount() const { return GridLayoutGroup::constraintCount(); }
  void constraintCount(int v) { setConstraintCount(v); }
};

}  // namespace tavo::base::component
