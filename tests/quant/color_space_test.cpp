/*
 * Checks the colour conversions between packed ARGB, LAB, RGB and HSL against known values, by
 * round trips and at the edges of their ranges. Packed colours go through rgb2lab and back through
 * lab2rgb, while the batch form is held to the exact bits of the single-colour form. Tolerances
 * are used where rounding is expected, and exact comparison where two paths must do the same
 * arithmetic or a clamp fixes the result.
 */
#include "quant/color_space.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "support/ext_color.hpp"

namespace {

using namespace tavo::base::color;

// Shifts of 16, 8 and 0 pick red, green and blue; the cast keeps the shift on an unsigned value.
int channel(int32_t argb, int shift) { return (static_cast<uint32_t>(argb) >> shift) & 255; }

TEST(ColorLab, WhiteAndBlack) {
  const ColorLAB white = ColorLAB::rgb2lab(static_cast<int32_t>(0xFFFFFFFFu));
  EXPECT_NEAR(white.L(), 100.0f, 0.01f);
  EXPECT_NEAR(white.a(), 0.0f, 0.02f);
  EXPECT_NEAR(white.b(), 0.0f, 0.02f);
  const ColorLAB black = ColorLAB::rgb2lab(static_cast<int32_t>(0xFF000000u));
  EXPECT_EQ(black.L(), 0.0f);
  EXPECT_EQ(black.a(), 0.0f);
  EXPECT_EQ(black.b(), 0.0f);
}

TEST(ColorLab, KnownColoursAndAlphaIgnored) {
  struct Case {
    uint32_t argb;
    float L, a, b;
  };
  // Reference values of the sRGB/D65 conversion with these matrix coefficients.
  const Case cases[] = {
      {0xFFFF0000u, 53.24f, 80.09f, 67.20f},
      {0xFF00FF00u, 87.73f, -86.18f, 83.18f},
      {0xFF0000FFu, 32.30f, 79.19f, -107.86f},
      {0xFF808080u, 53.59f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const ColorLAB lab = ColorLAB::rgb2lab(static_cast<int32_t>(c.argb));
    EXPECT_NEAR(lab.L(), c.L, 0.02f) << std::hex << c.argb;
    EXPECT_NEAR(lab.a(), c.a, 0.05f) << std::hex << c.argb;
    EXPECT_NEAR(lab.b(), c.b, 0.05f) << std::hex << c.argb;
    // Clearing the top byte must not change a single component, so this comparison is exact
    // although the ones above have tolerances.
    const ColorLAB transparent = ColorLAB::rgb2lab(static_cast<int32_t>(c.argb & 0x00FFFFFFu));
    EXPECT_EQ(transparent.vec, lab.vec);
  }
}

TEST(ColorLab, ExpansionPieces) {
  // These are the parts of the sRGB expansion: the power branch for brighter channels, the
  // division by 12.92 for dark ones.
  EXPECT_FLOAT_EQ(ColorLAB::plus0055divideBy1055(0.5f), (0.5f + 0.055f) / 1.055f);
  EXPECT_FLOAT_EQ(ColorLAB::step1Pow(0.5f), std::pow((0.5f + 0.055f) / 1.055f, 2.4f));
  EXPECT_FLOAT_EQ(ColorLAB::divideBy1292(0.04f), 0.04f / 12.92f);
  EXPECT_FLOAT_EQ(ColorLAB::sixteenDivideBy116, 0.13793103f);
}

// Every packed colour of a 4-bit-per-channel lattice comes back the same or one lower per channel
// (the way back truncates), always opaque.
TEST(ColorLab, RoundTripLosesAtMostOneStep) {
  int exact = 0, total = 0;
  // Steps of 17 give 16 levels from 0 to 255, both ends included, so 4096 colours in all.
  for (uint32_t r = 0; r < 256; r += 17)
    for (uint32_t g = 0; g < 256; g += 17)
      for (uint32_t b = 0; b < 256; b += 17) {
        // The input alpha is 0x7F so that the 255 checked below must be set by the way back and
        // cannot be carried over.
        const auto argb = static_cast<int32_t>(0x7F000000u | r << 16 | g << 8 | b);
        const int32_t back = ColorLAB::lab2rgb(ColorLAB::rgb2lab(argb));
        EXPECT_EQ(static_cast<uint32_t>(back) >> 24, 255u);
        for (int shift : {16, 8, 0}) {
          // The sign matters: a channel that comes back one higher gives -1 and fails.
          const int d = channel(argb, shift) - channel(back, shift);
          EXPECT_TRUE(d == 0 || d == 1) << std::hex << argb << " -> " << back;
        }
        exact +=
            (static_cast<uint32_t>(back) & 0xFFFFFFu) == (static_cast<uint32_t>(argb) & 0xFFFFFFu);
        ++total;
      }
  // Without this bound, a conversion that lowered a channel in all colours would still pass the
  // check above.
  EXPECT_GT(exact, total / 2);
}

// Converted four at a time, then one by one at the end: the bits of the one-colour form for every
// colour of a lattice, all dark ones (whose components fall on both sides of the cube root's
// threshold), and alpha ignored.
TEST(ColorLab, ManyColoursAtOnceGiveTheBitsOfOne) {
  std::vector<uint32_t> rgb;
  for (uint32_t r = 0; r < 256; r += 5)
    for (uint32_t g = 0; g < 256; g += 5)
      for (uint32_t b = 0; b < 256; b += 5) rgb.push_back(r << 16 | g << 8 | b);
  // The 12 bits of dark become three channels of 0 to 15: 0xABC gives red 0x0A, green 0x0B and
  // blue 0x0C. The 0xA5 on top must be ignored.
  for (uint32_t dark = 0; dark < 4096; ++dark)
    rgb.push_back((dark & 0xF00u) << 8 | (dark & 0xF0u) << 4 | (dark & 0xFu) | 0xA5000000u);
  rgb.push_back(0xFFFFFFu);
  // The full list holds 52 * 52 * 52 + 4096 + 1 = 144705 colours. Taken four at a time, the
  // lengths leave 1, 1, 2, 3 and 0 colours over; 3 never fills a group and 0 has nothing to
  // convert.
  for (std::size_t length :
       {rgb.size(), std::size_t{517}, std::size_t{6}, std::size_t{3}, std::size_t{0}}) {
    std::vector<Vec3> lab(length);
    ColorLAB::rgb2labComponents(std::span(rgb).first(length), lab);
    for (std::size_t i = 0; i < length; ++i) {
      const Vec3 one = ColorLAB::rgb2labComponents(static_cast<int32_t>(rgb[i]));
      // Comparing bytes is stricter than comparing floats, since 0 and -0 would count as equal
      // there.
      ASSERT_EQ(std::memcmp(&lab[i], &one, sizeof(Vec3)), 0) << std::hex << rgb[i];
    }
  }
}

TEST(ColorLab, OutOfGamutClamps) {
  EXPECT_EQ(static_cast<uint32_t>(ColorLAB::lab2rgb(ColorLAB(150.0f, 0.0f, 0.0f))), 0xFFFFFFFFu);
  EXPECT_EQ(static_cast<uint32_t>(ColorLAB::lab2rgb(ColorLAB(-20.0f, 0.0f, 0.0f))), 0xFF000000u);
  // This colour is far too saturated to be shown; its green falls below zero and must stop at 0
  // instead of wrapping to a high byte.
  const auto vivid = static_cast<uint32_t>(ColorLAB::lab2rgb(ColorLAB(50.0f, 200.0f, -200.0f)));
  EXPECT_EQ(vivid >> 24, 255u);
  EXPECT_EQ((vivid >> 8) & 255u, 0u);  // no green left
}

TEST(ColorHsl, KnownConversionsBothWays) {
  struct Case {
    float r, g, b, h, s, l;
  };
  // Hue is a fraction of a full turn. In the last row the maximum is 0.9 and the minimum 0.2, so l
  // = 0.55, s = 0.7 / (2 - 1.1) = 0.7778 and h = (4 - 0.2 / 0.7) / 6 = 0.6190.
  const Case cases[] = {
      {1, 0, 0, 0, 1, 0.5f},
      {0, 1, 0, 1.0f / 3, 1, 0.5f},
      {0, 0, 1, 2.0f / 3, 1, 0.5f},
      {1, 1, 1, 0, 0, 1},
      {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
      {1, 0, 1, 5.0f / 6, 1, 0.5f},
      {0.75f, 0.25f, 0.25f, 0, 0.5f, 0.5f},
      {0.2f, 0.4f, 0.9f, 0.6190476f, 0.7777778f, 0.55f},
  };
  for (const Case& c : cases) {
    const ColorHSL hsl = ColorHSL::FromRGB(ColorRGB(c.r, c.g, c.b));
    EXPECT_NEAR(hsl.H(), c.h, 1e-6f);
    EXPECT_NEAR(hsl.S(), c.s, 1e-6f);
    EXPECT_NEAR(hsl.L(), c.l, 1e-6f);
    const ColorRGB rgb = ColorHSL::ToRGB(hsl);
    EXPECT_NEAR(rgb.R(), c.r, 1e-6f);
    EXPECT_NEAR(rgb.G(), c.g, 1e-6f);
    EXPECT_NEAR(rgb.B(), c.b, 1e-6f);
  }
}

TEST(ColorHsl, HueToRgbWrapsAndPicksItsBranch) {
  // Between 0.2 and 0.8 the four hues hit the rising ramp (0.56), the upper plateau, the falling
  // ramp (0.44) and the lower plateau.
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, 0.1f), 0.2f + 0.6f * 6.0f * 0.1f);
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, 0.3f), 0.8f);
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, 0.6f), 0.2f + 0.6f * (2.0f / 3.0f - 0.6f) * 6.0f);
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, 0.9f), 0.2f);
  // Hues outside 0 to 1 are moved by one turn: -0.9 becomes 0.1 and 1.3 becomes 0.3.
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, -0.9f), ColorHSL::HueToRGB(0.2f, 0.8f, 0.1f));
  EXPECT_FLOAT_EQ(ColorHSL::HueToRGB(0.2f, 0.8f, 1.3f), ColorHSL::HueToRGB(0.2f, 0.8f, 0.3f));
  // With saturation 0 the hue of 0.4 has no influence and all channels equal the lightness.
  const ColorHSL grey(0.4f, 0.0f, 0.3f);
  EXPECT_EQ(ColorHSL::ToRGB(grey).vec, (std::vector<float>{0.3f, 0.3f, 0.3f}));
}

TEST(ColorSpace, NamesAndAccessors) {
  EXPECT_EQ(ColorSpace::RGB, "RGB");
  EXPECT_EQ(ColorSpace::LAB, "LAB");
  ColorLAB lab(1, 2, 3);
  // The accessor gives a reference, so the write lands in the second element of vec.
  lab.a() = 5;
  EXPECT_EQ(lab.vec, (std::vector<float>{1, 5, 3}));
  EXPECT_EQ(ColorHSL().vec.size(), 3u);
}

}  // namespace
