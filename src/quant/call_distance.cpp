/*
 * Measures how far apart two three-component colours are, under several interchangeable formulas.
 * Both arrays are checked for their components before any is read, here or, for CIEDE2000, in the
 * calculator. The weighted Lab variants differ only in how they choose two weights; the sum itself
 * is shared.
 */
#include "quant/call_distance.hpp"

#include <cmath>
#include <stdexcept>

#include "quant/detail/metric_kernels.hpp"

namespace tavo::base::color {

using kernels::requireComponents;

namespace {

struct Deltas {
  float l, a, b;
};

Deltas deltas(std::span<const float> p, std::span<const float> q) {
  requireComponents(p, q);
  return {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
}

// One weight for lightness and one for both chroma terms. No root is taken, so results are on a
// squared scale.
float weighted(float fl, float w, const Deltas& d) {
  return fl * (d.l * d.l) + w * (d.a * d.a) + w * (d.b * d.b);
}

}  // namespace

float CallDistanceCIEdE76::distance(std::span<const float> p, std::span<const float> q) {
  requireComponents(p, q);
  return static_cast<float>(std::sqrt(kernels::sqrSum76(p.data(), q.data())));
}

float CallDistanceCIEdE76Sqr::distance(std::span<const float> p, std::span<const float> q) {
  requireComponents(p, q);
  // Without the root, differences of 3, 4 and 0 give 25 instead of 5; which of two colours is
  // nearer stays the same.
  return static_cast<float>(kernels::sqrSum76(p.data(), q.data()));
}

CallDistanceCIEdE94::CallDistanceCIEdE94(Type type)
    : K1(type == Type::GraphicArts ? 0.045f : 0.048f),
      K2(type == Type::GraphicArts ? 0.015f : 0.014f),
      KL(type == Type::GraphicArts ? 1.0f : 2.0f),
      Id(type == Type::GraphicArts ? CIEdE::CIEdE94Graphic : CIEdE::CIEdE94Textil) {}

float CallDistanceCIEdE94::distance(std::span<const float> p, std::span<const float> q) {
  const Deltas d = deltas(p, q);
  const float c1 = std::sqrt(p[1] * p[1] + p[2] * p[2]);
  const float c2 = std::sqrt(q[1] * q[1] + q[2] * q[2]);
  // The hue part needs no angle: it is what remains of the squared a/b distance once the chroma
  // difference is taken out.
  const float dc = c1 - c2;
  // Not clamped: a slightly negative value from rounding gives NaN, as the formula has it.
  const float dh2 = d.a * d.a + d.b * d.b - dc * dc;
  // Both scales use the chroma of p alone, so swapping the arguments can change the result. With
  // graphic-arts constants, (50, 3, 4) against (50, 0, 0) gives 5 / 1.225, about 4.08; the other
  // way round gives 5.
  SC = 1.0f + K1 * c1;
  SH = 1.0f + K2 * c1;
  const float tl = d.l / (KL * SL);
  const float tc = dc / (KC * SC);
  const float th = std::sqrt(dh2) / (KH * SH);
  return std::sqrt(tl * tl + tc * tc + th * th);
}

float CallDistanceCIEdE2000::distance(std::span<const float> p, std::span<const float> q) {
  return calculator.ciede2000(p, q);
}

float CallDistanceHSL::distance(std::span<const float> p, std::span<const float> q) {
  // Checked before deltas(), so unequal lengths get this exception even when one array is too
  // short.
  if (p.size() != q.size()) throw std::invalid_argument("p and q vectors must be the same length");
  const Deltas d = deltas(p, q);
  return static_cast<float>(static_cast<double>(d.l) * d.l +
                            2.0 * (static_cast<double>(d.a) * d.a) +
                            2.0 * (static_cast<double>(d.b) * d.b));
}

float CallDistanceLabCustom::distance(std::span<const float> p, std::span<const float> q) {
  const Deltas d = deltas(p, q);
  // The result jumps at the limit: differences (14, 10, 0) give 0.3 * 196 + 100 = 158.8, while
  // (15, 10, 0) give 225 + 0.7 * 100 = 295.
  if (std::fabs(d.l) < 15.0f) return weighted(0.3f, 1.0f, d);
  if (std::fabs(d.a) < 25.0f && std::fabs(d.b) < 25.0f) return weighted(1.0f, 0.7f, d);
  return weighted(1.5f, 1.0f, d);
}

float CallDistanceLabCustomV2::distance(std::span<const float> p, std::span<const float> q) {
  const Deltas d = deltas(p, q);
  const bool closeLightness = std::fabs(d.l) < 15.0f;
  float w;
  // Only the lightness weight varies here. Differences (10, 10, 0) give 0.5 * 100 + 100 = 150, and
  // (10, 20, 0) give 1.2 * 100 + 400 = 520.
  if (std::fabs(d.a) < 15.0f && std::fabs(d.b) < 15.0f)
    w = closeLightness ? 0.5f : 0.3f;
  else
    w = closeLightness ? 1.2f : 1.5f;
  return weighted(w, 1.0f, d);
}

float CallDistanceLabCustomV3::distance(std::span<const float> p, std::span<const float> q) {
  const Deltas d = deltas(p, q);
  const float l1 = p[0], l2 = q[0];
  const auto below = [&](float limit) { return l1 < limit && l2 < limit; };
  const auto above = [&](float limit) { return l1 > limit && l2 > limit; };
  // The order matters: limits tighten towards the first test on each side, so the first match is
  // the narrowest band. Both colours must lie inside it: lightness 3 and 12 land in the 15 band,
  // and 3 and 98 reach the last line.
  if (below(5.0f)) return weighted(0.7f, 0.1f, d);
  if (below(10.0f)) return weighted(0.75f, 0.15f, d);
  if (below(15.0f)) return weighted(0.8f, 0.2f, d);
  if (below(20.0f)) return weighted(0.85f, 0.25f, d);
  if (below(25.0f)) return weighted(0.9f, 0.3f, d);
  if (above(95.0f)) return weighted(1.0f, 0.1f, d);
  if (above(90.0f)) return weighted(1.0f, 0.2f, d);
  if (above(85.0f)) return weighted(1.0f, 0.3f, d);
  return weighted(1.1f, 1.1f, d);
}

float CallDistanceLabCustomV4::distance(std::span<const float> p, std::span<const float> q) {
  const Deltas d = deltas(p, q);
  return std::fabs(d.l) + std::fabs(d.a) + std::fabs(d.b);
}

}  // namespace tavo::base::color
