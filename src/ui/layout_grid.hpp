#pragma once
// The base library's grid layout group: equal cells from a start corner along a start axis,
// with a fixed column count, a fixed row count or as many columns as fit (Flexible). Every
// child gets exactly the cell size. A start corner on the right or at the bottom mirrors the
// column or row within the grid's cell count, so the first child sits in the far column.
#include "engine/ui/layout/layout_group.hpp"

namespace tavo::base::component {

class LayoutGrid : public engine::Cloneable<LayoutGrid, engine::ui::LayoutGroup> {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return m_StartCorner; }
  void startCorner(Corner v) { setProperty(m_StartCorner, v); }
  Axis startAxis() const { return m_StartAxis; }
  void startAxis(Axis v) { setProperty(m_StartAxis, v); }
  engine::Vector2 cellSize() const { return m_CellSize; }
  void cellSize(engine::Vector2 v) { setProperty(m_CellSize, v); }
  engine::Vector2 spacing() const { return m_Spacing; }
  void spacing(engine::Vector2 v) { setProperty(m_Spacing, v); }
  Constraint constraint() const { return m_Constraint; }
  void constraint(Constraint v) { setProperty(m_Constraint, v); }
  int constraintCount() const { return m_ConstraintCount; }
  void constraintCount(int v) { setProperty(m_ConstraintCount, v); }

 protected:
  void computeLayoutInput(engine::ui::Axis axis) override;
  void placeChildren(engine::ui::Axis axis) override;

 private:
  // Cells that fit along `axis` in the group's current size (at least 1).
  int cellsThatFit(engine::ui::Axis axis) const;
  // Padding plus `cells` cells with the spacing between them.
  float span(engine::ui::Axis axis, int cells) const;

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_CellSize{100.0f, 100.0f};
  engine::Vector2 m_Spacing{0.0f, 0.0f};
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
};

}  // namespace tavo::base::component
