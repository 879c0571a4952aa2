// The label grid: every cell numbered with its region's position, and a frame of "no region"
// all round, on the picture sizes where the frame's rows and columns meet or touch.
#include "coloring/outline_label_grid.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "coloring/coloring_group.hpp"
#include "coloring/coloring_pixel.hpp"
#include "support/color.hpp"

namespace {

using tavo::base::Color;
using tavo::game::coloring::quorvel::CellGrid;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::OutlineLabelGrid;

// Every grid position of a width x height picture whose cells are split between two regions by
// column parity, and those of an unlisted region in the last row; the frame must read kNone.
void expectFramedLabels(int32_t width, int32_t height) {
  CellGrid cells(width, height);
  ColoringGroup even(Color{0.1f, 0.2f, 0.3f, 1.0f}), odd(Color{0.4f, 0.5f, 0.6f, 1.0f}),
      unlisted(Color{0.7f, 0.8f, 0.9f, 1.0f});
  for (int32_t index = 0; index < cells.size(); ++index) {
    const int32_t col = index % width, row = index / width;
    ColoringGroup& owner = row == height - 1 && height > 1 ? unlisted : col % 2 == 0 ? even : odd;
    owner.addPixel(cells.cell(index));
  }
  const OutlineLabelGrid labels(&cells, {&even, &odd}, width, height);
  for (int32_t row = -1; row <= height; ++row)
    for (int32_t col = -1; col <= width; ++col) {
      const bool frame = row < 0 || col < 0 || row == height || col == width;
      const int32_t expected =
          frame || (row == height - 1 && height > 1) ? OutlineLabelGrid::kNone : col % 2;
      ASSERT_EQ(labels.label(labels.at(col, row)), expected)
          << width << "x" << height << " at " << col << ", " << row;
    }
}

TEST(OutlineLabelGrid, CellsCarryTheirRegionsNumberInsideAFrameOfNoRegion) {
  for (const auto& [w, h] : {std::pair{1, 1}, {1, 2}, {2, 1}, {1, 6}, {6, 1}, {3, 3}, {17, 9}})
    expectFramedLabels(w, h);
}

TEST(OutlineLabelGrid, CellsOfAnotherSizeOrNoCellsLeaveEveryPositionWithoutRegion) {
  CellGrid cells(3, 2);
  ColoringGroup only(Color{0.1f, 0.2f, 0.3f, 1.0f});
  for (int32_t index = 0; index < cells.size(); ++index) only.addPixel(cells.cell(index));
  const OutlineLabelGrid grids[] = {OutlineLabelGrid(&cells, {&only}, 2, 2),
                                    OutlineLabelGrid(nullptr, {&only}, 3, 2)};
  for (const OutlineLabelGrid& labels : grids)
    for (int32_t row = -1; row <= labels.height(); ++row)
      for (int32_t col = -1; col <= labels.width(); ++col)
        ASSERT_EQ(labels.label(labels.at(col, row)), OutlineLabelGrid::kNone) << col << ", " << row;
}

}  // namespace
