// The game's triangulation against the plain form: the same triangles in the same order, on
// every region of the sample photos and on small outlines of every awkward kind.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "canvas/awkward_outlines.hpp"
#include "canvas/plain_triangulator.hpp"
#include "canvas/sample_pages.hpp"
#include "canvas/triangulator.hpp"

namespace {

using quorvel::testing::awkwardOutline;
using quorvel::testing::PlainTriangulator;
using tavo::game::coloring::quorvel::Triangulator;

std::vector<uint32_t> fast(const std::vector<Vector2>& points) {
  return Triangulator(points).Triangulate();
}
std::vector<uint32_t> plain(const std::vector<Vector2>& points) {
  return PlainTriangulator(points).Triangulate();
}

// The sum of the triangles' signed areas, and whether they all turn the same way.
float windingArea(const std::vector<Vector2>& p, const std::vector<uint32_t>& t, bool* oneWay) {
  float sum = 0.0f;
  int positive = 0, negative = 0;
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    const Vector2 a = p[t[k]], b = p[t[k + 1]], c = p[t[k + 2]];
    const float area = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    sum += area;
    (area > 0 ? positive : negative)++;
  }
  *oneWay = positive == 0 || negative == 0;
  return sum;
}

TEST(Triangulator, BothWindingsOfASquareGiveTrianglesOfOneWinding) {
  const std::vector<Vector2> anticlockwise = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<Vector2> clockwise = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  bool oneWay = false;
  const float a = windingArea(anticlockwise, fast(anticlockwise), &oneWay);
  EXPECT_TRUE(oneWay);
  const float b = windingArea(clockwise, fast(clockwise), &oneWay);
  EXPECT_TRUE(oneWay);
  EXPECT_EQ(a, -4.0f) << "the finished list is reversed: the triangles turn clockwise";
  EXPECT_EQ(b, a);
  // The walk starts at the triple (last, first, second); the list is reversed at the end.
  EXPECT_EQ(fast(anticlockwise), (std::vector<uint32_t>{3, 2, 1, 1, 0, 3}));
  EXPECT_EQ(plain(anticlockwise), fast(anticlockwise));
}

TEST(Triangulator, SmallAndHopelessOutlines) {
  EXPECT_TRUE(fast({}).empty());
  EXPECT_TRUE(fast({{0, 0}, {1, 0}}).empty());
  EXPECT_TRUE(fast({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).empty()) << "all on a line: the tries run out";
  EXPECT_EQ(fast({{0, 0}, {1, 0}, {0, 1}}), (std::vector<uint32_t>{1, 0, 2}));
  // A bow-tie: one ear is found, then the tries run out and the triangles come back unreversed.
  const std::vector<Vector2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  EXPECT_EQ(fast(bowTie), plain(bowTie));
}

TEST(Triangulator, GivesThePlainFormsTrianglesOnAwkwardOutlines) {
  std::mt19937 random(2024);
  for (int i = 0; i < 3000; ++i) {
    const std::vector<Vector2> outline = awkwardOutline(random, i);
    ASSERT_EQ(fast(outline), plain(outline))
        << "outline " << i << " of kind " << i % 6 << ", " << outline.size() << " points";
  }
}

TEST(Triangulator, GivesThePlainFormsTrianglesOnEveryRegionOfTheSamplePhotos) {
  for (const auto* photos :
       {&quorvel::testing::kSamplePhotos640, &quorvel::testing::kSamplePhotos1280})
    for (const char* name : *photos) {
      SCOPED_TRACE(name);
      auto& page = quorvel::testing::samplePage(name);
      ASSERT_GT(page.groups.size(), 100u);
      size_t triangles = 0;
      for (size_t i = 0; i < page.groups.size(); ++i) {
        const std::vector<Vector2> outline = quorvel::testing::regionOutline(page, *page.groups[i]);
        const std::vector<uint32_t> expected = plain(outline);
        ASSERT_EQ(fast(outline), expected) << "region " << i << ", " << outline.size() << " points";
        triangles += expected.size() / 3;
      }
      EXPECT_GT(triangles, page.groups.size());
    }
}

}  // namespace
