#pragma once
// Colour value types: L*a*b*, RGB and HSL triples over one float component array.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tavo::base::color {

// One colour as a fixed 3-float array ([L*, a*, b*], or [H, S, L] for the HSL metric): the
// observations, centroids and palette entries of the quantiser.
using Vec3 = std::array<float, 3>;

class ColorSpace {
 public:
  static constexpr std::string_view RGB = "RGB";
  static constexpr std::string_view LAB = "LAB";  // the colouring page's default colorSpace

  explicit ColorSpace(std::size_t length) : vec(length) {}

  std::vector<float> vec;
};

class ColorLAB : public ColorSpace {
 public:
  static constexpr float sixteenDivideBy116 = 16.0f / 116.0f;

  ColorLAB(float L, float a, float b);
  explicit ColorLAB(const Vec3& lab) : ColorLAB(lab[0], lab[1], lab[2]) {}

  float& L() { return vec[0]; }
  float L() const { return vec[0]; }
  float& a() { return vec[1]; }
  float a() const { return vec[1]; }
  float& b() { return vec[2]; }
  float b() const { return vec[2]; }
  Vec3 components() const { return {vec[0], vec[1], vec[2]}; }

  // sRGB (D65) to CIE L*a*b* in float arithmetic; alpha is ignored.
  static ColorLAB rgb2lab(int32_t argb);
  // The same conversion without the object, for hot loops.
  static Vec3 rgb2labComponents(int32_t argb);
  // rgb2labComponents of every colour into `lab` (as long), the same bits, four at a time where
  // SSE2 is there.
  static void rgb2labComponents(std::span<const uint32_t> rgb, std::span<Vec3> lab);
  // Back to an opaque 0xFFRRGGBB colour; channels are clamped and truncated, not rounded.
  static int32_t lab2rgb(const ColorLAB& lab);

  // The pieces of the sRGB expansion.
  static float plus0055divideBy1055(float val);
  static float step1Pow(float val);
  static float divideBy1292(float val);
};

class ColorRGB : public ColorSpace {
 public:
  ColorRGB(float r, float g, float b);

  float& R() { return vec[0]; }
  float R() const { return vec[0]; }
  float& G() { return vec[1]; }
  float G() const { return vec[1]; }
  float& B() { return vec[2]; }
  float B() const { return vec[2]; }
};

class ColorHSL : public ColorSpace {
 public:
  ColorHSL();
  ColorHSL(float h, float s, float l);

  // Hue is a fraction of a full turn; all three are 0..1.
  float& H() { return vec[0]; }
  float H() const { return vec[0]; }
  float& S() { return vec[1]; }
  float S() const { return vec[1]; }
  float& L() { return vec[2]; }
  float L() const { return vec[2]; }

  static ColorHSL FromRGB(const ColorRGB& rgb);
  static ColorRGB ToRGB(const ColorHSL& hsl);
  static float HueToRGB(float t1, float t2, float h);
};

}  // namespace tavo::base::color
