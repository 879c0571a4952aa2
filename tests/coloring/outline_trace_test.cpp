// Outline tracing: vertex order and positions on the edge cases that show the rules (picture edge
// runs dropped, borders between regions kept, the last edge vertex kept), and the vertex type.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "coloring/page_fixture.hpp"
#include "common/log_recorder.hpp"

namespace {

using quorvel::testing::segment;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::ColoringPoint;

using quorvel::testing::Corners;
using quorvel::testing::cornersOf;

TEST(OutlineTrace, OneColourPictureRunsAlongTheEdgeKeepingTheLastEdgeVertex) {
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {1, 5}, {6, 1}, {7, 4}}) {
    Coloring page;
    segment(page, std::vector<std::string>(size_t(h), std::string(size_t(w), 'a')));
    page.CreatePoints();
    ASSERT_EQ(page.groups.size(), 1u);
    const auto W = float(w), H = float(h);
    Corners expected{{0, 0}, {W, 0}, {W, H}, {0, H}, {0, 1}};
    if (h == 1) expected.pop_back();  // (0, H) is (0, 1) already
    EXPECT_EQ(cornersOf(*page.groups[0]), expected) << w << "x" << h;
    for (const ColoringPoint& p : page.groups[0]->points) EXPECT_EQ(p.GetCountGroups(), 1);
  }
}

TEST(OutlineTrace, OnePixelRegionInsideThePictureHasItsFourCornersClockwise) {
  Coloring page;
  segment(page, {"aaaa", "aaba", "aaaa"});
  page.CreatePoints();
  ASSERT_EQ(page.groups.size(), 2u);
  const ColoringGroup& dot = *page.groups[1];
  EXPECT_EQ(cornersOf(dot), (Corners{{2, 1}, {3, 1}, {3, 2}, {2, 2}}));
  for (const ColoringPoint& p : dot.points) EXPECT_EQ(p.GetCountGroups(), 2);
  // The hole is not part of the surrounding region's outline.
  EXPECT_EQ(cornersOf(*page.groups[0]), (Corners{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 1}}));
}

TEST(OutlineTrace, StraightBorderBetweenRegionsKeepsAVertexPerPixelStep) {
  Coloring page;
  segment(page, {"aabb", "aabb", "aabb"});
  page.CreatePoints();
  ASSERT_EQ(page.groups.size(), 2u);
  EXPECT_EQ(cornersOf(*page.groups[0]),
            (Corners{{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {0, 3}, {0, 1}}));
  EXPECT_EQ(cornersOf(*page.groups[1]), (Corners{{2, 0}, {4, 0}, {4, 3}, {2, 3}, {2, 2}, {2, 1}}));
  // Top and bottom of the border touch both regions, so they stay as corners of both.
  EXPECT_EQ(page.groups[0]->points[1].GetCountGroups(), 2);
}

TEST(OutlineTrace, CheckerboardGivesEveryPixelItsOwnSquare) {
  Coloring page;
  segment(page, {"abab", "baba", "abab"});
  page.CreatePoints();
  ASSERT_EQ(page.groups.size(), 12u);
  for (size_t k = 0; k < page.groups.size(); ++k) {
    const auto col = float(k % 4), row = float(k / 4);
    EXPECT_EQ(cornersOf(*page.groups[k]),
              (Corners{{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}}))
        << "region " << k;
  }
}

TEST(OutlineTrace, OuterOutlinePassesADiagonalContactOnceAndSkipsTheHole) {
  // Region a touches itself diagonally at (2, 2), around the hole b.
  Coloring page;
  segment(page, {"aaaa", "aaba", "ccaa", "ccaa"});
  page.CreatePoints();
  EXPECT_EQ(cornersOf(*page.groups[0]),
            (Corners{{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 3}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
  EXPECT_EQ(page.groups[0]->points[5].GetCountGroups(), 3);
}

TEST(OutlineTrace, VertexListsTheRegionsAroundItsCornerOnceInCellOrder) {
  Coloring page;
  segment(page, {"abc", "dba", "aaa"});
  const auto& g = page.groups;
  // Regions in creation order: a(0), b(1), c(2), d(3), a(4) (the lower a is a region of its own).
  ASSERT_EQ(g.size(), 5u);
  const ColoringPoint inner(page, 2, 1);  // cells (1,0) b, (2,0) c, (1,1) b, (2,1) a
  ASSERT_EQ(inner.GetCountGroups(), 3);
  EXPECT_EQ(inner.groups[0], g[1]);
  EXPECT_EQ(inner.groups[1], g[2]);
  EXPECT_EQ(inner.groups[2], g[4]);
  EXPECT_EQ(ColoringPoint(page, 0, 0).GetCountGroups(), 1);
  EXPECT_EQ(ColoringPoint(page, 3, 3).GetCountGroups(), 1);
  EXPECT_EQ(ColoringPoint(page, 3, 1).GetCountGroups(), 2);
  EXPECT_EQ(ColoringPoint(page, 1, 1).GetCountGroups(), 3);
  EXPECT_EQ(inner.ToString(), "ColoringPoint{2.00:1.00; groups:3}");
  // Off the picture a vertex touches no cell.
  for (const auto& [x, y] :
       {std::pair{-1.0f, 1.0f}, {4.0f, 1.0f}, {1.0f, 4.0f}, {1e30f, 1.0f}, {1.0f, -1e30f}})
    EXPECT_EQ(ColoringPoint(page, x, y).GetCountGroups(), 0) << x << ", " << y;
}

TEST(OutlineTrace, RegionThatDoesNotOwnItsFirstCellGetsNoOutlineInsteadOfAnEndlessWalk) {
  const quorvel::testing::LogRecorder log;
  Coloring page;
  segment(page, {"aaa"});
  page.GetPxsPixels()[0].setGroup(&ColoringGroup::Empty);
  page.CreatePoints();
  page.CleanPointsDense(5.0f);
  page.InterpolatePaths(0.25f);
  EXPECT_TRUE(page.groups[0]->points.empty());
  EXPECT_TRUE(page.groups[0]->pointsCurves.empty());
  EXPECT_TRUE(log.contains("Coloring No outline for region 0: its first cell is not its own"))
      << log.lines.size();
}

TEST(OutlineTrace, StagesOnAPageWithoutRegionsLeaveItEmpty) {
  Coloring page;
  page.CreatePoints();
  page.CleanPointsDense(5.0f);
  page.InterpolatePaths(0.25f);
  EXPECT_TRUE(page.groups.empty());
}

}  // namespace
