/*
 * Checks the small value helpers of tavo::base against worked results: packing and comparing
 * colours, converting a Bitmap to and from an engine image, a list that refuses duplicates, flag
 * operations and 2D points. Each test builds its own inputs and shares no state with the others,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/array_unique_list.hpp"
#include "support/bit_flag.hpp"
#include "support/bitmap.hpp"
#include "support/color.hpp"
#include "support/ext_color.hpp"
#include "support/point_2d.hpp"

using namespace tavo::base;

TEST(ExtColorTest, PacksWithClampAndRoundHalfToEven) {
  struct Case {
    Color color;
    uint32_t argb;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 0xFFFF0000u},
      {{0, 1, 0, 0}, 0x0000FF00u},
      {{2, -1, 0.5f, 1}, 0xFFFF0080u},                         // 127.5 rounds to the even 128
      {{0.5f / 255, 1.5f / 255, 2.5f / 255, 0}, 0x00000202u},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
      {{std::nanf(""), 1, 0, 1}, 0xFF00FF00u},                 // NaN packs as 0
      {{-0.0f, INFINITY, -INFINITY, std::nanf("")}, 0x0000FF00u},
      {{254.5f / 255, 253.5f / 255, 1.0f / 255, 0.9999f},
       0xFFFEFE01u},  // 254.5 -> 254, 253.5 -> 254
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(ExtColor::toIntARGB(c.color)), c.argb);
  }
}

TEST(ExtColorTest, UnpacksIgnoringTheFirstArgument) {
  // 0x80FF4000 is above the int32_t maximum, hence the cast. Its bytes are alpha 128, red 255,
  // green 64 and blue 0, and no 0.3 may show up in the result.
  Color c = ExtColor::fromIntARGB(Color{0.3f, 0.3f, 0.3f, 0.3f}, static_cast<int32_t>(0x80FF4000u));
  EXPECT_EQ(c, (Color{1.0f, 64 / 255.0f, 0.0f, 128 / 255.0f}));
}

TEST(ColorEqualityTest, SquaredDifferenceBelowTheThreshold) {
  EXPECT_TRUE(colorsEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}));
  // The square of 5e-6 is 2.5e-11 and that of 2e-5 is 4e-10, so the threshold must lie between
  // them.
  EXPECT_TRUE(colorsEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f + 5e-6f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(colorsEqual({0.5f, 0.5f, 0.5f, 1}, {0.5f + 2e-5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(colorsEqual({0, 0, 0, 0}, {0, 0, 0, 1}));
}

TEST(BitmapTest, RoundTripsAnImageAndSharesItsPixelArray) {
  engine::Image image{2, 1, {255, 0, 0, 255, 0, 128, 255, 0}};
  Bitmap bitmap(image);
  EXPECT_EQ(bitmap.config, Bitmap::Config{});
  ASSERT_EQ(bitmap.GetPixels()->size(), 2u);
  EXPECT_EQ((*bitmap.GetPixels())[1], (Color{0, 128 / 255.0f, 1, 0}));
  EXPECT_EQ(bitmap.toImage().rgba, image.rgba);

  auto replacement = std::make_shared<std::vector<Color>>(2);
  bitmap.SetPixels(replacement);
  // Pointers are compared because SetPixels has to keep the caller's vector itself; an equal copy
  // would fail.
  EXPECT_EQ(bitmap.GetPixels().get(), replacement.get());
}

TEST(ArrayUniqueListTest, RefusesDuplicatesInEveryForm) {
  ArrayUniqueList<int> list;
  EXPECT_TRUE(list.Add(3));
  EXPECT_FALSE(list.Add(3));
  // Onto {3} this adds 1 and 2 and skips the second 3 and 1, yet still returns true.
  EXPECT_TRUE(list.AddAll(std::vector<int>{1, 3, 2, 1}));
  const int tail[] = {7, 2, 8};
  // The array is taken from its end: 8 is added, 2 is already there, then 7.
  EXPECT_TRUE(list.addAllReverce(tail));
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{3, 1, 2, 8, 7}));
}

TEST(BitFlagTest, WorksOnEveryWidth) {
  EXPECT_TRUE(BitFlag::isFlagMask<uint8_t>(0b1011, 0b0011));
  EXPECT_FALSE(BitFlag::isFlagMask<uint8_t>(0b1001, 0b0011));
  // One shared bit is enough here, while isFlagMask above fails when one bit of the mask is
  // missing.
  EXPECT_TRUE(BitFlag::isFlag<int16_t>(0b0100, 0b0110));
  EXPECT_EQ(BitFlag::setFlag<int32_t>(1, 4), 5);
  EXPECT_EQ(BitFlag::setFlag<int64_t>(5, 4, false), 1);
  EXPECT_EQ(BitFlag::clearFlag<uint64_t>(0xFFull << 56, 1ull << 63), 0x7Full << 56);
}

TEST(PointTest, ArithmeticAndSquaredDistance) {
  _2DPoint a(1, 2), b(4, 6);
  EXPECT_EQ(a.getSqrDistance(b), 25.0f);
  _2DPoint d = b - a;
  EXPECT_EQ(d.vector(), (Vector2{3, 4}));
  EXPECT_EQ((2.0f * a).vector(), (Vector2{2, 4}));
  EXPECT_EQ((a * b).vector(), (Vector2{4, 12}));
  Vector2 v = a;
  EXPECT_EQ(v, (Vector2{1, 2}));
}
