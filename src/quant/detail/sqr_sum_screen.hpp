#pragma once
// A quick screen for the CIE 1976 metrics: their squared sums worked out in float for four colours
// at once. The metrics take float differences, square and add them in double and round to float
// (through a square root or not). All three terms are non-negative, so the float sum stays within
// 3e-7 of the double one, relative, plus 1e-37 where float squares run into the denormals. Where
// the screen's figures are 1e-4 apart, relative, with an absolute 1e-30 on top, the metric itself
// orders the two colours the same way, strictly; anything closer is left to the metric.
#include "quant/color_space.hpp"
#include "support/simd.hpp"

#if QUORVEL_SSE2

namespace tavo::base::color::screen {

inline constexpr float kRelative = 1e-4f;
inline constexpr float kAbsolute = 1e-30f;

// Four colours, one component per register.
struct Colours4 {
  __m128 l, a, b;
};

// Four consecutive colours of an array of Vec3 (12 contiguous floats).
static_assert(sizeof(Vec3) == 3 * sizeof(float), "load4 reads four colours as 12 floats");
inline Colours4 load4(const Vec3* v) {
  const float* f = v->data();
  const __m128 x = _mm_loadu_ps(f);                                  // L0 a0 b0 L1
  const __m128 y = _mm_loadu_ps(f + 4);                              // a1 b1 L2 a2
  const __m128 z = _mm_loadu_ps(f + 8);                              // b2 L3 a3 b3
  const __m128 l01 = _mm_shuffle_ps(x, y, _MM_SHUFFLE(2, 2, 3, 0));  // L0 L1 L2 L2
  const __m128 l23 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(1, 1, 2, 2));  // L2 L2 L3 L3
  const __m128 a01 = _mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 0, 1, 1));  // a0 a0 a1 a2
  const __m128 a23 = _mm_shuffle_ps(y, z, _MM_SHUFFLE(2, 2, 3, 3));  // a2 a2 a3 a3
  const __m128 b01 = _mm_shuffle_ps(x, y, _MM_SHUFFLE(1, 1, 2, 2));  // b0 b0 b1 b1
  const __m128 b23 = _mm_shuffle_ps(z, z, _MM_SHUFFLE(3, 3, 0, 0));  // b2 b2 b3 b3
  return {_mm_shuffle_ps(l01, l23, _MM_SHUFFLE(2, 0, 1, 0)),
          _mm_shuffle_ps(a01, a23, _MM_SHUFFLE(2, 0, 2, 0)),
          _mm_shuffle_ps(b01, b23, _MM_SHUFFLE(2, 0, 2, 0))};
}

// A colour in all four lanes of each component, for comparing it with many groups of four.
struct Broadcast {
  explicit Broadcast(const Vec3& c)
      : l(_mm_set1_ps(c[0])), a(_mm_set1_ps(c[1])), b(_mm_set1_ps(c[2])) {}
  __m128 l, a, b;
};

// The float squared sums of the four colours' differences from `c`.
inline __m128 sqrSums4(const Colours4& v, const Broadcast& c) {
  const __m128 dl = _mm_sub_ps(c.l, v.l);
  const __m128 da = _mm_sub_ps(c.a, v.a);
  const __m128 db = _mm_sub_ps(c.b, v.b);
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(dl, dl), _mm_mul_ps(da, da)), _mm_mul_ps(db, db));
}

inline __m128 sqrSums4(const Colours4& v, const Vec3& c) { return sqrSums4(v, Broadcast(c)); }

// Lanes where a screened sum `far` is surely beyond `near` under the metric.
inline __m128 surelyBeyond(__m128 far, __m128 near) {
  const __m128 bound =
      _mm_add_ps(_mm_mul_ps(near, _mm_set1_ps(1.0f + kRelative)), _mm_set1_ps(kAbsolute));
  return _mm_cmpgt_ps(far, bound);
}

}  // namespace tavo::base::color::screen
#endif
