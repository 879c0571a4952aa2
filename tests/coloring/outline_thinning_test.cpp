// Outline thinning: which vertices of a dense shared border go, that both regions keep the same
// ones, and the removal rules of a single vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "coloring/page_fixture.hpp"

namespace {

using quorvel::testing::segment;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::ColoringPoint;

using quorvel::testing::Corners;
using quorvel::testing::cornersOf;

// The vertices of an outline on the vertical line x.
std::vector<float> rowsOnColumn(const ColoringGroup& g, float x) {
  std::vector<float> rows;
  for (const ColoringPoint& p : g.points)
    if (p.x == x) rows.push_back(p.y);
  return rows;
}

// Two regions side by side, 2 columns each, 20 rows: a straight border of 19 inner vertices.
void tracedHalves(Coloring& page) {
  segment(page, std::vector<std::string>(20, "aabb"));
  page.CreatePoints();
}

TEST(OutlineThinning, DenseStraightBorderKeepsTheSameEveryKthVertexInBothRegions) {
  struct Case {
    float sqrDistance;
    std::vector<float> keptRows;  // of the left region's border, top to bottom
  };
  const std::vector<Case> cases{
      {0.5f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {1.0f, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
      {5.0f, {0, 3, 6, 9, 12, 15, 18, 20}},
      {9.0f, {0, 4, 8, 12, 16, 20}},
  };
  for (const Case& c : cases) {
    Coloring page;
    tracedHalves(page);
    page.CleanPointsDense(c.sqrDistance);
    const ColoringGroup& left = *page.groups[0];
    const ColoringGroup& right = *page.groups[1];
    EXPECT_EQ(rowsOnColumn(left, 2), c.keptRows) << c.sqrDistance;
    std::vector<float> rightRows = rowsOnColumn(right, 2);
    std::sort(rightRows.begin(), rightRows.end());
    EXPECT_EQ(rightRows, c.keptRows) << c.sqrDistance;
    // Every vertex but the first is kept deliberately, so later regions cannot drop a twin.
    EXPECT_FALSE(left.points[0].saved);
    for (size_t k = 1; k < left.points.size(); ++k) EXPECT_TRUE(left.points[k].saved) << k;
  }
}

TEST(OutlineThinning, DefaultThresholdOnTheStraightBorderOfBothRegions) {
  Coloring page;
  tracedHalves(page);
  page.CleanPointsDense(5.0f);
  EXPECT_EQ(cornersOf(*page.groups[0]), (Corners{{0, 0},
                                                 {2, 0},
                                                 {2, 3},
                                                 {2, 6},
                                                 {2, 9},
                                                 {2, 12},
                                                 {2, 15},
                                                 {2, 18},
                                                 {2, 20},
                                                 {0, 20},
                                                 {0, 1}}));
  EXPECT_EQ(
      cornersOf(*page.groups[1]),
      (Corners{
          {2, 0}, {4, 0}, {4, 20}, {2, 20}, {2, 18}, {2, 15}, {2, 12}, {2, 9}, {2, 6}, {2, 3}}));
}

TEST(OutlineThinning, ShortOutlineIsNotThinnedButLosesWhatItsNeighbourDrops) {
  // a: 16 vertices, thinned. b and c: 9 vertices each, not thinned themselves. (2, 6) joins all
  // three.
  std::vector<std::string> rows(12, "aab");
  for (size_t r = 6; r < 12; ++r) rows[r] = "aac";
  Coloring page;
  segment(page, rows);
  page.CreatePoints();
  ASSERT_EQ(page.groups.size(), 3u);
  ASSERT_EQ(page.groups[0]->points.size(), 16u);
  ASSERT_EQ(page.groups[1]->points.size(), 9u);
  page.CleanPointsDense(5.0f);
  EXPECT_EQ(rowsOnColumn(*page.groups[0], 2), (std::vector<float>{0, 3, 6, 9, 12}));
  EXPECT_EQ(cornersOf(*page.groups[1]), (Corners{{2, 0}, {3, 0}, {3, 6}, {2, 6}, {2, 3}}));
  EXPECT_EQ(cornersOf(*page.groups[2]), (Corners{{2, 6}, {3, 6}, {3, 12}, {2, 12}, {2, 9}}));
  for (const ColoringPoint& p : page.groups[1]->points) EXPECT_FALSE(p.saved);
}

TEST(OutlineThinning, OutlinesOfAtMostFifteenVerticesStayWhole) {
  Coloring page;
  segment(page, std::vector<std::string>(11, "aabb"));  // 15 vertices on the left, 14 on the right
  page.CreatePoints();
  ASSERT_EQ(page.groups[0]->points.size(), 15u);
  page.CleanPointsDense(5.0f);
  EXPECT_EQ(page.groups[0]->points.size(), 15u);
  EXPECT_EQ(page.groups[1]->points.size(), 14u);
}

TEST(OutlineThinning, VertexRemovalRules) {
  Coloring page;
  tracedHalves(page);
  ColoringGroup& left = *page.groups[0];
  ColoringGroup& right = *page.groups[1];
  EXPECT_TRUE(left.points[2].IsCanRemove()) << left.points[2].ToString();  // (2, 1)
  EXPECT_FALSE(left.points[1].IsCanRemove()) << "on the picture's edge";   // (2, 0)
  EXPECT_FALSE(left.points[0].IsCanRemove()) << "one region only";         // (0, 0)
  left.points[3].Save();
  EXPECT_FALSE(left.points[3].IsCanRemove()) << "saved";
  right.points.back().Save();  // (2, 1) of the right region
  EXPECT_FALSE(left.points[2].IsCanRemove()) << "its twin is saved";

  left.points[4].Remove();  // (2, 3) leaves both outlines
  EXPECT_EQ(left.points.size(), 23u);
  EXPECT_EQ(right.points.size(), 22u);
  for (const ColoringGroup* g : {&left, &right})
    for (const ColoringPoint& p : g->points) EXPECT_FALSE(p.x == 2 && p.y == 3);

  Coloring junction;
  segment(junction, {"ab", "cc"});
  junction.CreatePoints();
  EXPECT_EQ(ColoringPoint(junction, 1, 1).GetCountGroups(), 3);
  for (const ColoringGroup* g : junction.groups)
    for (const ColoringPoint& p : g->points) EXPECT_FALSE(p.IsCanRemove()) << p.ToString();
}

TEST(OutlineThinning, RegionWithFewerThanFourVerticesProtectsItsWholeBorder) {
  Coloring page;
  tracedHalves(page);
  ColoringGroup& right = *page.groups[1];
  std::vector<ColoringPoint> three(right.points.end() - 3, right.points.end());
  right.setPoints(three);  // (2, 3), (2, 2), (2, 1)
  EXPECT_FALSE(page.groups[0]->points[2].IsCanRemove());
  page.CleanPointsDense(5.0f);
  // Also the border vertices the short outline no longer holds.
  EXPECT_EQ(rowsOnColumn(*page.groups[0], 2).size(), 21u);
}

}  // namespace
