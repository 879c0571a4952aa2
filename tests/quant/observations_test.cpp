/*
 * Checks how packed ARGB colours and float pixels become numbered distinct colours with Lab
 * values. The first test rebuilds the numbering with a plain hash map and holds the result of
 * fromArgb against it. The second takes fromArgb as the reference and requires fromPixels to give
 * the same indices and the same Lab bits. Failures carry a label naming the picture or the slice,
 * since each test runs many inputs through the same assertions.
 */
#include "quant/observations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/ext_color.hpp"

namespace {

using namespace tavo::base::color;
using tavo::base::Color;

// Compares bytes, not values, so 0 and -0 differ while NaNs with the same bits match; a float ==
// would do the opposite.
bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// The colours numbered one by one through a map, compared with the observations made at once.
void expectNumberedInFirstAppearanceOrder(const std::vector<int32_t>& argb,
                                          const std::string& what) {
  // For the "extremes" picture the indices come out as 0, 1, 1, 0, 2 and the first positions as 0,
  // 1, 4.
  const Observations observations = Observations::fromArgb(argb);
  std::unordered_map<uint32_t, int32_t> ids;
  std::vector<int32_t> firstIndex;
  ASSERT_EQ(observations.size(), argb.size()) << what;
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const uint32_t rgb = static_cast<uint32_t>(argb[i]) & 0xFFFFFFu;
    // The size is read before the insertion, so a new colour gets the number of colours seen
    // before it; for a known colour emplace changes nothing and returns the old entry.
    const auto [at, added] = ids.emplace(rgb, static_cast<int32_t>(ids.size()));
    if (added) firstIndex.push_back(static_cast<int32_t>(i));
    ASSERT_EQ(observations.distinctIndex()[i], at->second) << what << " pixel " << i;
  }
  ASSERT_EQ(observations.distinct().size(), ids.size()) << what;
  EXPECT_TRUE(std::equal(firstIndex.begin(), firstIndex.end(), observations.firstIndex().begin(),
                         observations.firstIndex().end()))
      << what;
  ASSERT_TRUE(observations.isWellFormed()) << what;
  ASSERT_EQ(observations.countedDistinct().size(), ids.size()) << what;
  // The size assertions above keep every index d in range here.
  for (std::size_t d = 0; d < firstIndex.size(); ++d) {
    const Vec3 expected = ColorLAB::rgb2labComponents(argb[firstIndex[d]]);
    ASSERT_TRUE(sameBits(observations.distinct()[d], expected)) << what << " colour " << d;
    const CountedValue& counted = observations.countedDistinct()[d];
    ASSERT_TRUE(sameBits({counted.lab[0], counted.lab[1], counted.lab[2]}, expected)) << what;
    // The count is 1 however often the colour occurs in the picture, so it is no pixel count.
    ASSERT_EQ(counted.count, 1.0f) << what;
  }
}

// Beyond the colours a photo has, so the table grows while it numbers; runs and repeats as in
// photos; alpha that must not part equal colours; the lowest and highest colour.
TEST(Observations, PackedColoursNumberedInFirstAppearanceOrder) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<uint32_t> any(0, 0xFFFFFFFFu);
  std::vector<int32_t> many;
  for (int i = 0; i < 400000; ++i) {
    const uint32_t roll = any(rng);
    if (roll % 4 == 0 && !many.empty()) {
      many.push_back(many[roll / 4 % many.size()]);  // a colour seen before
    } else {
      // A third of the rolls keep only the low four bits of each channel, at most 4096 colours, so
      // repeats also arise by chance.
      const uint32_t rgb = roll % 3 == 0 ? roll & 0x0F0F0Fu : roll & 0xFFFFFFu;
      // The top three bits give a run of 0 to 7 pixels; each draws its own alpha, so equal colours
      // differ as integers.
      for (uint32_t run = roll >> 29; run-- > 0;)
        many.push_back(static_cast<int32_t>(rgb | (any(rng) & 0xFF000000u)));
    }
  }
  const std::vector<std::pair<std::string, std::vector<int32_t>>> pictures{
      {"empty", {}},
      {"one pixel", {0x12345678}},
      {"extremes",
       {0, static_cast<int32_t>(0xFFFFFFFFu), 0x00FFFFFF, static_cast<int32_t>(0xFF000000u), 1}},
      {"many colours", many},
  };
  for (const auto& [what, argb] : pictures) expectNumberedInFirstAppearanceOrder(argb, what);
}

// Pixels are packed four at a time where they can be: every length up to a few of those, with
// components outside 0..1, halves that round to even, infinities and NaNs.
TEST(Observations, PixelsConvertAsTheirPackedColoursAtAnyLength) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float edges[] = {nan,           -inf, -0.3f, -0.0f, 0.5f / 255.0f,
                         1.5f / 255.0f, 0.5f, 1.0f,  1.7f,  inf};
  std::vector<Color> all;
  // The first three components run through all 1000 combinations of the edges, twice over.
  for (std::size_t i = 0; i < 2000; ++i)
    all.push_back({edges[i % 10], edges[i / 10 % 10], edges[i / 100 % 10], edges[i / 7 % 10]});
  // The largest start and length, 3 + 1997, reach exactly the end of the 2000 pixels, so a longer
  // length needs more of them.
  for (std::size_t start : {0u, 1u, 3u})
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u, 13u, 1997u}) {
      const std::vector<Color> pixels(all.begin() + start, all.begin() + start + length);
      std::vector<int32_t> argb;
      for (const Color& p : pixels) argb.push_back(tavo::base::ExtColor::toIntARGB(p));
      const Observations fromPixels = Observations::fromPixels(pixels);
      const Observations fromArgb = Observations::fromArgb(argb);
      const std::string what =
          "start " + std::to_string(start) + " length " + std::to_string(pixels.size());
      ASSERT_TRUE(std::ranges::equal(fromPixels.distinctIndex(), fromArgb.distinctIndex())) << what;
      ASSERT_EQ(fromPixels.distinct().size(), fromArgb.distinct().size()) << what;
      for (std::size_t d = 0; d < fromArgb.distinct().size(); ++d)
        ASSERT_TRUE(sameBits(fromPixels.distinct()[d], fromArgb.distinct()[d])) << what;
    }
}

}  // namespace
