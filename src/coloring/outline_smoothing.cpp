#include "coloring/outline_smoothing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "coloring/reserved_list.hpp"
#include "support/simd.hpp"


namespace tavo::game::coloring::quorvel {

namespace {

// Four points at a time: a point's two square roots and two divisions wait on the divider, whose
// packed forms take about as long as one scalar operation and round every lane alike.
constexpr size_t kLanes = 4;
using Floats = float __attribute__((vector_size(kLanes * sizeof(float))));
using Masks = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

Floats squareRoot(Floats v) {
#if QUORVEL_SSE2
  static_assert(sizeof(Floats) == sizeof(__m128), "the lanes are one SSE register");
  return _mm_sqrt_ps(v);
#else
  for (size_t k = 0; k < kLanes; ++k) v[k] = std::sqrt(v[k]);
  return v;
#endif
}

Floats load(const float* from) {
  Floats v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

void store(float* to, Floats v) { std::memcpy(to, &v, sizeof v); }

}  // namespace

void OutlineSmoother::measure(std::span<const Vector2> points) {
  const size_t n = points.size(), lanes = (n + kLanes - 1) / kLanes * kLanes;
  // Grown only, and by half again at least: the arrays serve every outline of the page.
  if (xs_.size() < lanes + 2) {
    const size_t size = std::max(lanes + 2, xs_.size() * 3 / 2);
    for (std::vector<float>* array : {&xs_, &ys_, &towardX_, &towardY_, &after_})
      array->resize(size);
  }
  float* const xs = xs_.data();
  float* const ys = ys_.data();
  xs[0] = points[n - 1].x;
  ys[0] = points[n - 1].y;
  for (size_t i = 0; i < n; ++i) {
    xs[i + 1] = points[i].x;
    ys[i + 1] = points[i].y;
  }
  xs[n + 1] = points[0].x;
  ys[n + 1] = points[0].y;
  for (size_t i = n + 2; i < lanes + 2; ++i) xs[i] = ys[i] = 0.0f;
  for (size_t i = 0; i < lanes; i += kLanes) {
    const Floats prevX = load(xs + i), x = load(xs + i + 1), nextX = load(xs + i + 2);
    const Floats prevY = load(ys + i), y = load(ys + i + 1), nextY = load(ys + i + 2);
    const Floats ux = nextX - prevX, uy = nextY - prevY;
    const Floats u = squareRoot(ux * ux + uy * uy);
    // A direction too short to normalise gives no handles (the point and its neighbours meet).
    const Masks usable = u > 1e-5f;
    store(towardX_.data() + i, Floats(Masks(ux / u) & usable));
    store(towardY_.data() + i, Floats(Masks(uy / u) & usable));
    const Floats ax = nextX - x, ay = nextY - y;
    store(after_.data() + i, squareRoot(ax * ax + ay * ay));
  }
}

std::vector<Vector2> OutlineSmoother::smoothClosed(std::span<const Vector2> points, float scale) {
  const size_t n = points.size();
  std::vector<Vector2> curves;
  if (n == 0) return curves;
  measure(points);
  // In list order: P_i, its outgoing handle and the next point's incoming one, whose distance to
  // its previous point is P_i's distance to its next.
  curves.reserve(3 * n + 1);
  // In locals: the list's writes could otherwise change them for all the compiler knows.
  const float *const towardX = towardX_.data(), *const towardY = towardY_.data(),
                     *const after = after_.data();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 == n ? 0 : i + 1;
    const Vector2 p = points[i], next = points[j];
    appendReserved(curves, p);
    appendReserved(
        curves, Vector2{p.x + towardX[i] * after[i] * scale, p.y + towardY[i] * after[i] * scale});
    appendReserved(curves, Vector2{next.x - towardX[j] * after[i] * scale,
                                   next.y - towardY[j] * after[i] * scale});
  }
  appendReserved(curves, points[0]);
  return curves;
}

}  // namespace tavo::game::coloring::quorvel
