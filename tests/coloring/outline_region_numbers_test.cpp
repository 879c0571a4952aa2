// Region numbers by address: every listed region at its position, the first of a repeated one,
// and no number for a region left out.
#include "coloring/outline_region_numbers.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "coloring/coloring_group.hpp"
#include "support/color.hpp"

namespace {

using tavo::base::Color;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::RegionNumbers;

TEST(OutlineRegionNumbers, FindsEachRegionOfAListAtItsPosition) {
  // Sizes around the table's powers of two, and a list long enough for many collisions.
  for (const size_t count :
       {size_t(1), size_t(2), size_t(3), size_t(64), size_t(65), size_t(3000)}) {
    std::deque<ColoringGroup> owned;
    std::vector<ColoringGroup*> regions;
    for (size_t k = 0; k < count + 1; ++k) owned.emplace_back(Color{0.5f, 0.5f, 0.5f, 1.0f});
    for (size_t k = 0; k < count; ++k) regions.push_back(&owned[k]);
    const RegionNumbers numbers(regions);
    for (size_t k = 0; k < count; ++k) ASSERT_EQ(numbers.find(regions[k]), int32_t(k)) << count;
    EXPECT_EQ(numbers.find(&owned[count]), RegionNumbers::kNone) << count;
  }
}

TEST(OutlineRegionNumbers, RepeatedRegionKeepsItsFirstPositionAndAnEmptyListHasNone) {
  ColoringGroup a(Color{0.1f, 0.2f, 0.3f, 1.0f}), b(Color{0.4f, 0.5f, 0.6f, 1.0f});
  const RegionNumbers numbers({&a, &b, &a});
  EXPECT_EQ(numbers.find(&a), 0);
  EXPECT_EQ(numbers.find(&b), 1);
  EXPECT_EQ(RegionNumbers({}).find(&a), RegionNumbers::kNone);
}

}  // namespace
