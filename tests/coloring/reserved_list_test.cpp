// What the outline stages take for granted when they append to a reserved list: a checked build
// (Debug or the sanitizers) stops on a list that would have to grow instead of running on.
#include <gtest/gtest.h>

#include <vector>

#include "coloring/reserved_list.hpp"

namespace {

using tavo::game::coloring::quorvel::appendReserved;

TEST(ReservedList, AListThatWouldGrowStopsACheckedBuild) {
  if (!QUORVEL_ASSUMPTIONS_CHECKED) GTEST_SKIP() << "a release build takes the room for granted";
  std::vector<int> list;
  list.reserve(2);
  appendReserved(list, 1);
  appendReserved(list, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  EXPECT_DEATH(appendReserved(list, 3), "assumption failed: list.size\\(\\) != list.capacity\\(\\)");
}

}  // namespace
