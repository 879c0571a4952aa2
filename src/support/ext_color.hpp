#pragma once
// Packing colours into 32-bit ARGB integers and back.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/color.hpp"
#include "support/simd.hpp"

namespace tavo::base {

class ExtColor {
 public:
  // Each component clamped to 0..1, times 255, rounded to the nearest integer (halves to even),
  // packed a << 24 | r << 16 | g << 8 | b.
  static int32_t toIntARGB(const Color& color) {
#if QUORVEL_SSE2
    const __m128i bytes = roundedLanes(_mm_set_ps(color.a, color.r, color.g, color.b));
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    return _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
#else
    return static_cast<int32_t>(toByte(color.a) << 24 | toByte(color.r) << 16 |
                                toByte(color.g) << 8 | toByte(color.b));
#endif
  }

#if QUORVEL_SSE2
  // toIntARGB of pixels[0..3], one in each lane.
  static __m128i toIntARGB4(const Color* pixels) {
    static_assert(sizeof(Color) == 4 * sizeof(float), "a pixel is read as the four floats r, g, b, a");
    const auto bgra = [](const Color& pixel) {
      const __m128 rgba = _mm_loadu_ps(&pixel.r);
      return roundedLanes(_mm_shuffle_ps(rgba, rgba, _MM_SHUFFLE(3, 0, 1, 2)));
    };
    return _mm_packus_epi16(_mm_packs_epi32(bgra(pixels[0]), bgra(pixels[1])),
                            _mm_packs_epi32(bgra(pixels[2]), bgra(pixels[3])));
  }
#endif

  // The first argument is ignored; the colour comes from `argb` alone.
  static Color fromIntARGB(const Color& /*color*/, int32_t argb) {
    const auto bits = static_cast<uint32_t>(argb);
    return Color{static_cast<float>((bits >> 16) & 255u) / 255.0f,
                 static_cast<float>((bits >> 8) & 255u) / 255.0f,
                 static_cast<float>(bits & 255u) / 255.0f, static_cast<float>(bits >> 24) / 255.0f};
  }

 private:
#if QUORVEL_SSE2
  // Each lane clamped, scaled and rounded: cvtps rounds in the current mode, nearest-even, as
  // nearbyint does; max(x, 0) gives 0 for a NaN. Lanes b, g, r, a pack into bytes in that order.
  static __m128i roundedLanes(__m128 v) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    return _mm_cvtps_epi32(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)));
  }
#else
  // nearbyint rounds halves to even in the default rounding mode. A NaN component (from a
  // damaged picture or arithmetic) packs as 0 instead of an undefined conversion.
  static uint32_t toByte(float c) {
    if (!(c > 0.0f)) return 0;
    return static_cast<uint32_t>(std::nearbyint(std::min(c, 1.0f) * 255.0f));
  }
#endif
};

}  // namespace tavo::base
