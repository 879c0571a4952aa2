// The game's border band against the plain form: the same vertices, bit for bit, and the same
// triangles, on every region of the sample photos and on outlines of every awkward kind.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "canvas/awkward_outlines.hpp"
#include "canvas/plain_border_band.hpp"
#include "canvas/sample_pages.hpp"

namespace {

using quorvel::testing::plainBorderBand;
using tavo::game::coloring::quorvel::borderBand;

// Equal bits, so that -0 and 0 or two different "not a number"s count as different.
::testing::AssertionResult sameBand(const std::vector<Vector2>& outline, float w) {
  const auto game = borderBand(outline, w);
  const auto plain = plainBorderBand(outline, w);
  if (game.triangles != plain.triangles) return ::testing::AssertionFailure() << "triangles differ";
  if (game.vertices.size() != plain.vertices.size())
    return ::testing::AssertionFailure()
           << game.vertices.size() << " vertices, not " << plain.vertices.size();
  for (size_t i = 0; i < game.vertices.size(); ++i)
    if (std::memcmp(&game.vertices[i], &plain.vertices[i], sizeof(engine::Vector3)) != 0)
      return ::testing::AssertionFailure()
             << "vertex " << i << ": (" << game.vertices[i].x << ", " << game.vertices[i].y
             << "), not (" << plain.vertices[i].x << ", " << plain.vertices[i].y << ")";
  return ::testing::AssertionSuccess();
}

TEST(BorderBand, GivesThePlainFormsBandOnSmallAndAwkwardOutlines) {
  const float tiny = 1e-6f, inf = INFINITY;
  const std::vector<std::vector<Vector2>> cases = {
      {},
      {{1, 2}},
      {{0, 0}, {1, 0}},
      {{0, 0}, {3, 0}, {1, 0}, {1, 2}},                             // turns straight back
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}},             // straight runs
      {{0, 0}, {tiny, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}},          // steps of no length
      {{0, 0}, {1, 0}, {1, 1}, {-0.0f, 1}, {-0.0f, -0.0f}},         // signed zeros
      {{0, 0}, {1, 0}, {NAN, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}},  // not a number
      {{0, 0}, {inf, 0}, {1, 1}, {0, 1}, {0, 0.5f}},                // endless
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {2, 2}},
  };
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(sameBand(cases[i], 0.2f)) << "case " << i;
  EXPECT_TRUE(sameBand(cases[4], 0.0f)) << "no width";
  EXPECT_TRUE(sameBand(cases[4], -0.2f)) << "a negative width";
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const std::vector<Vector2> outline = quorvel::testing::awkwardOutline(random, i);
    ASSERT_TRUE(sameBand(outline, 0.2f)) << "outline " << i << " of kind " << i % 6;
  }
}

TEST(BorderBand, GivesThePlainFormsBandOnEveryRegionOfTheSamplePhotos) {
  for (const auto* photos :
       {&quorvel::testing::kSamplePhotos640, &quorvel::testing::kSamplePhotos1280})
    for (const char* name : *photos) {
      SCOPED_TRACE(name);
      auto& page = quorvel::testing::samplePage(name);
      for (size_t i = 0; i < page.groups.size(); ++i)
        ASSERT_TRUE(sameBand(quorvel::testing::regionOutline(page, *page.groups[i]), 0.2f))
            << "region " << i;
    }
}

}  // namespace
