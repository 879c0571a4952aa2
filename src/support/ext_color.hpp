#pragma once
// Packing colours into 32-bit ARGB integers and back.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/color.hpp"

namespace tavo::base {

class ExtColor {
 public:
  // Each component clamped to 0..1, times 255, rounded to the nearest integer (halves to even),
  // packed a << 24 | r << 16 | g << 8 | b.
  static int32_t toIntARGB(const Color& color) {
    return static_cast<int32_t>(toByte(color.a) << 24 | toByte(color.r) << 16 |
                                toByte(color.g) << 8 | toByte(color.b));
  }

  // The first argument is ignored; the colour comes from `argb` alone.
  static Color fromIntARGB(const Color& /*color*/, int32_t argb) {
    const auto bits = static_cast<uint32_t>(argb);
    return Color{static_cast<float>((bits >> 16) & 255u) / 255.0f,
                 static_cast<float>((bits >> 8) & 255u) / 255.0f,
                 static_cast<float>(bits & 255u) / 255.0f,
                 static_cast<float>(bits >> 24) / 255.0f};
  }

 private:
  // nearbyint rounds halves to even in the default rounding mode. A NaN component (from a
  // damaged picture or arithmetic) packs as 0 instead of an undefined conversion.
  static uint32_t toByte(float c) {
    if (!(c > 0.0f)) return 0;
    return static_cast<uint32_t>(std::nearbyint(std::min(c, 1.0f) * 255.0f));
  }
};

}  // namespace tavo::base
