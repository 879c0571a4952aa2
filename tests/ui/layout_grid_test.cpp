// The base library's grid: its four layout answers and where the cells go.
#include "ui/layout_grid.hpp"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {
namespace {

using engine::ui::Axis;
using tavo::base::component::LayoutGrid;

class LayoutGridTest : public UiTest {
 protected:
  // A grid `width` x `height` at the canvas's upper left with `n` children.
  LayoutGrid& grid(int n, Vector2 size) {
    auto& rect = element("Grid", size);
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 0});  // its own space runs 0..size, y up
    auto& g = add<LayoutGrid>(rect);
    g.cellSize({100, 50});
    g.spacing({10, 20});
    g.setPadding({5, 15, 7, 3});
    for (int i = 0; i < n; ++i) element("Cell" + std::to_string(i), {1, 1}, &rect.gameObject());
    return g;
  }
  engine::ui::Rect cell(int i) {
    return placedRect(*canvas->gameObject()
                           .find("Grid/Cell" + std::to_string(i))
                           ->getComponent<engine::ui::RectTransform>());
  }
};

TEST_F(LayoutGridTest, TwelveCellsFiveAcrossLieInThreeRowsAndUpperRightMirrorsColumns) {
  // 5 cells need 5 + 15 + 5 x 110 - 10 = 560; 6 would need 670.
  auto& g = grid(12, {600, 400});
  update();
  // Rows from the top: row r's top edge is 7 + r x 70 below the grid's top (400).
  EXPECT_TRUE(rectNear(cell(0), {5, 400 - 7 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(4), {5 + 4 * 110, 400 - 7 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(5), {5, 400 - 77 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(11), {5 + 110, 400 - 147 - 50, 100, 50}));  // the last row holds two
  EXPECT_FLOAT_EQ(g.preferredSize(Axis::Vertical), 10 + 3 * 70 - 20);

  g.startCorner(LayoutGrid::Corner::UpperRight);
  update();
  EXPECT_TRUE(rectNear(cell(0), {5 + 4 * 110, 400 - 7 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(10), {5 + 4 * 110, 400 - 147 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(11), {5 + 3 * 110, 400 - 147 - 50, 100, 50}));
}

TEST_F(LayoutGridTest, AStartCornerOnTheRightMirrorsWithinTheWholeGrid) {
  // Three cells in a grid five wide: the first in the far column, as in a full row.
  auto& g = grid(3, {600, 400});
  g.startCorner(LayoutGrid::Corner::UpperRight);
  update();
  EXPECT_TRUE(rectNear(cell(0), {5 + 4 * 110, 400 - 7 - 50, 100, 50}));
  EXPECT_TRUE(rectNear(cell(2), {5 + 2 * 110, 400 - 7 - 50, 100, 50}));
}

TEST_F(LayoutGridTest, AnswersTheFourLayoutQuestions) {
  struct Case {
    LayoutGrid::Constraint constraint;
    int count;
    float minWidth, preferredWidth, height;
  };
  // 7 children; k columns take 20 + 110k - 10, k rows 10 + 70k - 20.
  const Case cases[] = {
      {LayoutGrid::Constraint::FixedColumnCount, 3, 340, 340, 200},  // 3 columns, 3 rows
      {LayoutGrid::Constraint::FixedRowCount, 2, 450, 450, 130},     // 4 columns, 2 rows
      {LayoutGrid::Constraint::Flexible, 2, 120, 340, 270},          // 1..3 columns; 2 fit 250
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.constraint));
    auto& g = grid(7, {250, 100});
    g.constraint(c.constraint);
    g.constraintCount(c.count);
    update();
    EXPECT_FLOAT_EQ(g.minSize(Axis::Horizontal), c.minWidth);
    EXPECT_FLOAT_EQ(g.preferredSize(Axis::Horizontal), c.preferredWidth);
    EXPECT_FLOAT_EQ(g.flexibleSize(Axis::Horizontal), -1);
    EXPECT_FLOAT_EQ(g.minSize(Axis::Vertical), c.height);
    EXPECT_FLOAT_EQ(g.preferredSize(Axis::Vertical), c.height);
    g.gameObject().setParent(nullptr);
    g.gameObject().destroy();
  }
}

}  // namespace
}  // namespace quorvel::testing
