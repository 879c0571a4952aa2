// The geometry under the trigger step: overlap tests and the broad-phase grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics2d/broad_phase_grid.hpp"
#include "engine/physics2d/shapes_2d.hpp"

namespace {

using engine::BroadPhaseGrid;
using engine::Rect2D;
using engine::Vector2;

// An L: the square 0..4 with the quarter 2..4 x 2..4 cut away.
const std::vector<Vector2> kEll = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

TEST(Shapes, CircleAgainstPolygonCountsInsideEdgesAndBoundaries) {
  struct Case {
    const char* what;
    Vector2 centre;
    float radius;
    bool touches;
  };
  // Touching includes the exact limit. The inner edges lie on x = 2 and y = 2, so a centre at (3,
  // 3) is exactly 1 away and a radius of 1 reaches them, while (3.5, 3.5) is 1.5 away and does
  // not. On the left, a centre at x = -1 just reaches the edge and one at -1.01 misses it by 0.01.
  const Case cases[] = {
      {"centre inside", {1, 1}, 0.1f, true},
      {"centre in the cut-away corner, far from both edges", {3.5f, 3.5f}, 1.0f, false},
      {"centre in the cut-away corner, reaching an edge", {3, 3}, 1.0f, true},
      {"exactly touching an edge from outside", {-1, 1}, 1.0f, true},
      {"a hair short of an edge", {-1.01f, 1}, 1.0f, false},
      {"around the whole polygon", {2, 2}, 10.0f, true},
      {"a point on the boundary", {4, 1}, 0.0f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::circleTouchesPolygon(c.centre, c.radius, kEll), c.touches) << c.what;
  EXPECT_FALSE(engine::circleTouchesPolygon({0, 0}, 5.0f, {})) << "no points, no polygon";
}

TEST(Shapes, PolygonsTouchWhenEdgesMeetOrOneHoldsTheOther) {
  const std::vector<Vector2> small = {{1, 0.5f}, {1.5f, 0.5f}, {1.5f, 1}, {1, 1}};
  // Takes the points by value, so small itself keeps its place for the later checks.
  const auto moved = [](std::vector<Vector2> p, float dx, float dy) {
    for (Vector2& v : p) v = {v.x + dx, v.y + dy};
    return p;
  };
  EXPECT_TRUE(engine::polygonsTouch(kEll, small)) << "inside, no edge meets";
  EXPECT_TRUE(engine::polygonsTouch(small, kEll)) << "either way round";
  // The small square now spans x from 3.75 to 4.25, across the edge at x = 4.
  EXPECT_TRUE(engine::polygonsTouch(kEll, moved(small, 2.75f, 0))) << "edges cross";
  EXPECT_TRUE(engine::polygonsTouch(kEll, moved(small, 1.0f, 1.0f)))
      << "a corner on the inner corner";
  // Now 3..3.5 by 2.5..3: within the bounding box of the L, yet half a unit above its nearest
  // edge. A test of boxes alone would wrongly report a touch.
  EXPECT_FALSE(engine::polygonsTouch(kEll, moved(small, 2.0f, 2.0f))) << "in the cut-away corner";
  EXPECT_FALSE(engine::polygonsTouch(kEll, moved(small, 10.0f, 0))) << "apart";
}

TEST(Shapes, SelfCrossingOutlinesCountTheirDoublyCoveredPartAsOutside) {
  // A pentagram: its inner pentagon is wound around twice.
  std::vector<Vector2> star;
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees go to every second corner of a regular pentagon, which makes the
    // outline cross itself.
    const float angle = float(k) * 4.0f * 3.14159265f / 5.0f;
    star.push_back({std::cos(angle), std::sin(angle)});
  }
  EXPECT_FALSE(engine::polygonContains(star, {0, 0}));
  // The point lies in the star's tip at (1, 0), outside the inner pentagon of radius about 0.38,
  // so the outline winds around it only once.
  EXPECT_TRUE(engine::polygonContains(star, {0.7f, 0.0f}));
}

TEST(Shapes, TheAffinePartOfAWorldMatrixKeepsCirclesOnlyWithoutStretch) {
  const auto affine = [](engine::Vector3 scale, float degrees) {
    return engine::Affine2D::of(
        engine::Matrix4x4::trs({1, 2, 3}, engine::Quaternion::euler(0, 0, degrees), scale));
  };
  EXPECT_TRUE(affine({2, 2, 1}, 30).keepsCircles());
  EXPECT_TRUE(affine({1, 1, 0}, 0).keepsCircles())
      << "a clone's zero z scale does not matter in the plane";
  EXPECT_TRUE(affine({-2, 2, 1}, 0).keepsCircles()) << "mirrored";
  EXPECT_FALSE(affine({2, 1, 1}, 30).keepsCircles());
  // Equal scales are not enough: a scale of zero shrinks the circle to a point.
  EXPECT_FALSE(affine({0, 0, 1}, 0).keepsCircles());
  const engine::Affine2D a = affine({2, 3, 1}, 40);
  // Going through the transform and its inverse must return the start point, here with unequal
  // scales, a turn and a shift at once.
  const Vector2 p = a.inverse().apply(a.apply({5, -7}));
  EXPECT_NEAR(p.x, 5.0f, 1e-4f);
  EXPECT_NEAR(p.y, -7.0f, 1e-4f);
}

TEST(BroadPhaseGrid, FindsExactlyTheBoxesBruteForceFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> where(-100.0f, 100.0f), size(0.0f, 6.0f),
      huge(50.0f, 200.0f);
  std::vector<Rect2D> boxes;
  for (int i = 0; i < 2000; ++i) {
    const float x = where(random), y = where(random);
    // Every 50th box is far larger than the rest, 50 to 200 units a side against at most 6, so the
    // grid must cope with boxes of very different sizes.
    const float w = i % 50 == 0 ? huge(random) : size(random),
                h = i % 50 == 0 ? huge(random) : size(random);
    boxes.push_back({x, y, x + w, y + h});
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The odd boxes go into the grid as well. What they overlap is left to Rect2D::overlaps, which
  // the grid has to agree with.
  boxes.push_back({nan, 0, 1, 1});
  boxes.push_back(Rect2D::around({}));  // empty: min above max
  boxes.push_back({5, 5, 5, 5});        // a point
  BroadPhaseGrid grid;
  grid.build(boxes);

  for (int q = 0; q < 500; ++q) {
    // Centres reach 120 units out, past the range where boxes start, and every 100th query is 160
    // units wide.
    const float x = where(random) * 1.2f, y = where(random) * 1.2f,
                r = q % 100 == 0 ? 80.0f : size(random);
    const Rect2D query{x - r, y - r, x + r, y + r};
    std::vector<uint32_t> found, expected;
    grid.query(query, [&](uint32_t i) { found.push_back(i); });
    for (uint32_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].overlaps(query)) expected.push_back(i);
    // The order in which the grid reports is left open, so the result is sorted; the expected
    // indices already ascend. A box reported twice would make the lists differ.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << "query " << q;
  }
  std::vector<uint32_t> point;
  grid.query({5, 5, 5, 5}, [&](uint32_t i) { point.push_back(i); });
  // The point box was added last, so it has the last index. A query with no area at the same spot
  // must still find it.
  EXPECT_NE(std::find(point.begin(), point.end(), uint32_t(boxes.size() - 1)), point.end());
}

}  // namespace
