#include "coloring/outline_smoothing.hpp"

#include <cmath>
#include <cstddef>

namespace tavo::game::coloring::quorvel {

namespace {

float length(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace

std::vector<Vector2> smoothClosedOutline(std::span<const Vector2> points, float scale) {
  const size_t n = points.size();
  std::vector<Vector2> curves;
  if (n == 0) return curves;
  curves.resize(3 * n + 1);
  // The distance to the previous point is the one the previous point had to its next: the same
  // operations on the same values, so it is carried over instead of computed again.
  float before = length(points[0].x - points[n - 1].x, points[0].y - points[n - 1].y);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = points[i];
    const Vector2 prev = points[i == 0 ? n - 1 : i - 1];
    const Vector2 next = points[i + 1 == n ? 0 : i + 1];
    const float ux = next.x - prev.x, uy = next.y - prev.y;
    const float u = length(ux, uy);
    // A direction too short to normalise gives no handles (the point and its neighbours meet).
    const float tx = u > 1e-5f ? ux / u : 0.0f, ty = u > 1e-5f ? uy / u : 0.0f;
    const float after = length(next.x - p.x, next.y - p.y);
    curves[3 * i] = p;
    curves[3 * i + 1] = {p.x + tx * after * scale, p.y + ty * after * scale};
    curves[i == 0 ? 3 * n - 1 : 3 * i - 1] = {p.x - tx * before * scale, p.y - ty * before * scale};
    before = after;
  }
  curves[3 * n] = points[0];
  return curves;
}

}  // namespace tavo::game::coloring::quorvel
