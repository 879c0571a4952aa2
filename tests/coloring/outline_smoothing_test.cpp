// Outline smoothing and Bezier evaluation: the layout of the control points, handle lengths and
// directions, the degenerate outlines, and points on a segment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coloring/bezier.hpp"
#include "coloring/page_fixture.hpp"

namespace {

using quorvel::testing::segment;
using tavo::game::coloring::quorvel::Bezier;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::ColoringPoint;

// Puts the given vertices in place of the region's outline and returns the curve smoothed from
// them, so a test can use shapes that no traced region would have.
std::vector<Vector2> curvesOf(Coloring& page, ColoringGroup& g, std::vector<Vector2> sample,
                              float scale) {
  std::vector<ColoringPoint> points;
  for (const Vector2& p : sample) points.emplace_back(page, p.x, p.y);
  g.setPoints(points);
  // The region keeps the first sample it takes. Without this reset, a second call on the same
  // region would smooth the earlier outline again.
  g.pointsSample.reset();
  page.InterpolatePaths(scale);
  return g.pointsCurves;
}

TEST(OutlineSmoothing, OnePixelRegionGetsThirteenControlPoints) {
  Coloring page;
  segment(page, {"aaa", "aba", "aaa"});
  page.CreatePoints();
  page.CleanPointsDense(5.0f);
  page.InterpolatePaths(0.25f);
  // The surrounding 'a' region is met first, so the single 'b' cell is region 1. Its corners are
  // (1, 1), (2, 1), (2, 2) and (1, 2), and four vertices give 3 * 4 + 1 = 13 control points.
  const ColoringGroup& dot = *page.groups[1];
  ASSERT_EQ(dot.pointsCurves.size(), 13u);
  // Handles of the corner (1, 1) point along (1, 2) -> (2, 1), a quarter of the side long.
  const float h = 0.25f / std::sqrt(2.0f);
  EXPECT_EQ(dot.pointsCurves[0], (Vector2{1, 1}));
  EXPECT_FLOAT_EQ(dot.pointsCurves[1].x, 1 + h);
  EXPECT_FLOAT_EQ(dot.pointsCurves[1].y, 1 - h);
  // Entry 11 is the handle before the closing vertex, so it mirrors entry 1 across (1, 1).
  EXPECT_FLOAT_EQ(dot.pointsCurves[11].x, 1 - h);
  EXPECT_FLOAT_EQ(dot.pointsCurves[11].y, 1 + h);
  EXPECT_EQ(dot.pointsCurves[3], (Vector2{2, 1}));
  EXPECT_EQ(dot.pointsCurves[12], (Vector2{1, 1}));
  for (const ColoringGroup* g : page.groups)
    EXPECT_EQ(g->pointsCurves.size(), 3 * g->points.size() + 1);
}

TEST(OutlineSmoothing, HandlesFollowTheNeighboursAndScale) {
  Coloring page;
  segment(page, {"a"});
  ColoringGroup& g = *page.groups[0];
  // A right angle at (0, 0) between (0, 4) and (2, 0): direction (2, -4) / |(2, -4)|.
  const std::vector<Vector2> c = curvesOf(page, g, {{0, 0}, {2, 0}, {0, 4}}, 0.5f);
  // Three vertices give 3 * 3 + 1 entries: the vertices sit at 0, 3 and 6, and entry 9 repeats the
  // first to close the curve.
  ASSERT_EQ(c.size(), 10u);
  const float dx = 2 / std::sqrt(20.0f), dy = -4 / std::sqrt(20.0f);
  // The handles share one line but not one length: entry 1 is about (0.447, -0.894), and entry 8,
  // on the longer side, about (-0.894, 1.789).
  EXPECT_FLOAT_EQ(c[1].x, dx * 2 * 0.5f);  // towards (2, 0), |.| = 2
  EXPECT_FLOAT_EQ(c[1].y, dy * 2 * 0.5f);
  EXPECT_FLOAT_EQ(c[8].x, -dx * 4 * 0.5f);  // towards (0, 4), |.| = 4
  EXPECT_FLOAT_EQ(c[8].y, -dy * 4 * 0.5f);
  EXPECT_EQ(c[9], (Vector2{0, 0}));
  for (size_t k = 0; k < 3; ++k)
    EXPECT_EQ(c[3 * k], (std::vector<Vector2>{{0, 0}, {2, 0}, {0, 4}}[k]));
}

TEST(OutlineSmoothing, DegenerateOutlines) {
  Coloring page;
  segment(page, {"a"});
  ColoringGroup& g = *page.groups[0];
  // A lone vertex is its own neighbour on both sides, so all four entries fall on it.
  EXPECT_EQ(curvesOf(page, g, {{3, 2}}, 0.25f), (std::vector<Vector2>(4, Vector2{3, 2})));
  // Going there and back: the neighbours coincide, so the direction is zero and so are the handles.
  EXPECT_EQ(curvesOf(page, g, {{0, 0}, {1, 0}}, 0.25f),
            (std::vector<Vector2>{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}}));
  // An empty outline gives an empty curve, with no closing point, and replaces the seven entries
  // left by the call before.
  EXPECT_TRUE(curvesOf(page, g, {}, 0.25f).empty());
}

TEST(OutlineSmoothing, SampleIsTakenOnceAndKept) {
  Coloring page;
  segment(page, {"ab"});
  page.CreatePoints();
  ColoringGroup& g = *page.groups[0];
  // The comma operator runs the smoothing first, and only then is the curve copied.
  const std::vector<Vector2> first = (page.InterpolatePaths(0.25f), g.pointsCurves);
  // The outline is now one vertex shorter, yet the curve must not change, because it is built from
  // the sample taken earlier.
  g.points.pop_back();
  page.InterpolatePaths(0.25f);
  EXPECT_EQ(g.pointsCurves, first);
}

TEST(Bezier, PointsOnASegment) {
  const Vector2 p0{0, 0}, p1{1, 2}, p2{3, 2}, p3{4, 0};
  struct Case {
    float t;
    Vector2 expected;
  };
  // Values of t outside 0 to 1 give the nearer end point. At 0.25 the four weights are 27, 27, 9
  // and 1 over 64, so x = (27 * 1 + 9 * 3 + 1 * 4) / 64 = 58 / 64 and y = (27 * 2 + 9 * 2) / 64 =
  // 72 / 64.
  for (const Case& c : std::vector<Case>{{0, p0},
                                         {1, p3},
                                         {-1, p0},
                                         {2, p3},
                                         {0.5f, {2.0f, 1.5f}},
                                         {0.25f, {58 / 64.0f, 72 / 64.0f}}}) {
    const Vector2 p = Bezier::getPoint(p0, p1, p2, p3, c.t);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.t;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.t;
  }
  // The weights add up to 1, so four equal points must give that same point for any t.
  EXPECT_EQ(Bezier::getPoint({1, 1}, {1, 1}, {1, 1}, {1, 1}, 0.3f), (Vector2{1, 1}));
}

}  // namespace
