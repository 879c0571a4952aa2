#include "quant/color_space.hpp"

#include <algorithm>
#include <cmath>

namespace tavo::base::color {

namespace {

float linearChannel(uint32_t value) {
  const float c = static_cast<float>(value) / 255.0f;
  return c > 0.04045f ? ColorLAB::step1Pow(c) : ColorLAB::divideBy1292(c);
}

// The sRGB expansion of all 256 channel values, made with the very same float operations, so
// looking a channel up gives the bits that computing it would.
struct LinearTable {
  std::array<float, 256> value{};
  LinearTable() {
    for (uint32_t i = 0; i < 256; ++i) value[i] = linearChannel(i);
  }
};

const LinearTable& linearTable() {
  static const LinearTable table;
  return table;
}

float labF(float t) {
  return t > 0.008856f ? std::pow(t, 1.0f / 3.0f) : 7.787f * t + ColorLAB::sixteenDivideBy116;
}

float labFInverse(float f) {
  const float cube = f * f * f;
  return cube > 0.008856f ? cube : (f - ColorLAB::sixteenDivideBy116) / 7.787f;
}

float srgbCompand(float v) {
  if (v > 0.0031308f)
    return static_cast<float>(1.055 * std::pow(static_cast<double>(v), 1.0 / 2.4) - 0.055);
  return 12.92f * v;
}

uint32_t toChannelByte(float v) {
  return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

ColorLAB::ColorLAB(float L, float a, float b) : ColorSpace(3) {
  vec[0] = L;
  vec[1] = a;
  vec[2] = b;
}

float ColorLAB::plus0055divideBy1055(float val) { return (val + 0.055f) / 1.055f; }

float ColorLAB::step1Pow(float val) { return std::pow(plus0055divideBy1055(val), 2.4f); }

float ColorLAB::divideBy1292(float val) { return val / 12.92f; }

Vec3 ColorLAB::rgb2labComponents(int32_t argb) {
  const auto bits = static_cast<uint32_t>(argb);
  const auto& linear = linearTable().value;
  const float r = linear[(bits >> 16) & 255u];
  const float g = linear[(bits >> 8) & 255u];
  const float b = linear[bits & 255u];
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const float fx = labF(x), fy = labF(y), fz = labF(z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

ColorLAB ColorLAB::rgb2lab(int32_t argb) { return ColorLAB(rgb2labComponents(argb)); }

int32_t ColorLAB::lab2rgb(const ColorLAB& lab) {
  const float fy = (lab.L() + 16.0f) / 116.0f;
  const float fx = lab.a() / 500.0f + fy;
  const float fz = fy - lab.b() / 200.0f;
  const float x = labFInverse(fx) * 0.95047f;
  const float y = labFInverse(fy);
  const float z = labFInverse(fz) * 1.08883f;
  const float r = srgbCompand(3.2406f * x - 1.5372f * y - 0.4986f * z);
  const float g = srgbCompand(-0.9689f * x + 1.8758f * y + 0.0415f * z);
  const float b = srgbCompand(0.0557f * x - 0.2040f * y + 1.0570f * z);
  return static_cast<int32_t>(0xFF000000u | toChannelByte(r) << 16 | toChannelByte(g) << 8 |
                              toChannelByte(b));
}

ColorRGB::ColorRGB(float r, float g, float b) : ColorSpace(3) {
  vec[0] = r;
  vec[1] = g;
  vec[2] = b;
}

ColorHSL::ColorHSL() : ColorSpace(3) {}

ColorHSL::ColorHSL(float h, float s, float l) : ColorSpace(3) {
  vec[0] = h;
  vec[1] = s;
  vec[2] = l;
}

ColorHSL ColorHSL::FromRGB(const ColorRGB& rgb) {
  const float r = rgb.R(), g = rgb.G(), b = rgb.B();
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  const float l = (max + min) / 2.0f;
  if (max == min) return ColorHSL(0.0f, 0.0f, l);
  const float d = max - min;
  const float s = l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
  float h;
  if (max == r)
    h = (g - b) / 6.0f / d;
  else if (max == g)
    h = (b - r) / 6.0f / d + 1.0f / 3.0f;
  else
    h = (r - g) / 6.0f / d + 2.0f / 3.0f;
  if (h < 0.0f) h += 1.0f;
  if (h > 1.0f) h -= 1.0f;
  return ColorHSL(h, s, l);
}

ColorRGB ColorHSL::ToRGB(const ColorHSL& hsl) {
  const float h = hsl.H(), s = hsl.S(), l = hsl.L();
  if (s == 0.0f) return ColorRGB(l, l, l);
  const float t2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float t1 = 2.0f * l - t2;
  return ColorRGB(HueToRGB(t1, t2, h + 1.0f / 3.0f), HueToRGB(t1, t2, h),
                  HueToRGB(t1, t2, h - 1.0f / 3.0f));
}

float ColorHSL::HueToRGB(float t1, float t2, float h) {
  if (h < 0.0f) h += 1.0f;
  if (h > 1.0f) h -= 1.0f;
  if (6.0f * h < 1.0f) return t1 + (t2 - t1) * 6.0f * h;
  if (2.0f * h < 1.0f) return t2;
  if (3.0f * h < 2.0f) return t1 + (t2 - t1) * (2.0f / 3.0f - h) * 6.0f;
  return t1;
}

}  // namespace tavo::base::color
