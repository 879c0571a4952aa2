#pragma once
// The border band in its plain form: one point at a time, every edge measured where it is used.
// The game's borderBand must give the same vertices, bit for bit, and the same triangles.
#include <cmath>
#include <vector>

#include "canvas/poligon_geometry.hpp"

namespace quorvel::testing {

inline tavo::game::coloring::quorvel::BorderBand plainBorderBand(
    const std::vector<Vector2>& outline, float w) {
  const auto normalised = [](Vector2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    const float inverse = 1.0f / l;
    return l > 1e-5f ? Vector2{v.x * inverse, v.y * inverse} : Vector2{};
  };
  tavo::game::coloring::quorvel::BorderBand band;
  const size_t n = outline.size();
  for (size_t j = 0; j < n; ++j) {
    const Vector2 cur = outline[j];
    const Vector2 prev = outline[j == 0 ? n - 1 : j - 1], next = outline[j + 1 == n ? 0 : j + 1];
    // The way in, normalised by division as the first point's is.
    const Vector2 in{cur.x - prev.x, cur.y - prev.y};
    const float inLength = std::sqrt(in.x * in.x + in.y * in.y);
    const Vector2 before =
        inLength > 1e-5f ? (j == 0 ? Vector2{in.x / inLength, in.y / inLength}
                                   : Vector2{in.x * (1.0f / inLength), in.y * (1.0f / inLength)})
                         : Vector2{};
    const Vector2 toNext{next.x - cur.x, next.y - cur.y};
    const float length = std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y);
    const Vector2 on = length > 1e-5f
                           ? Vector2{toNext.x * (1.0f / length), toNext.y * (1.0f / length)}
                           : Vector2{};
    Vector2 d = normalised({on.x - before.x, on.y - before.y});
    if (d.x == 0.0f && d.y == 0.0f) d = normalised({-toNext.y, toNext.x});
    const float cross = toNext.x * d.y - toNext.y * d.x;
    const float norms = (d.x != 0.0f || d.y != 0.0f) ? length : 0.0f;
    float l = norms > 0.0f ? std::abs(w * norms / cross) : std::abs(w);
    if (!std::isfinite(l)) l = std::abs(w);
    const float side = cross > 0.0f ? l : -l;
    band.vertices.push_back({cur.x + d.x * side, cur.y + d.y * side, 0.0f});
    band.vertices.push_back({cur.x, cur.y, 0.0f});
    if (j >= 1) {
      const auto m = uint32_t(2 * j + 2);
      band.triangles.insert(band.triangles.end(), {m - 1, m - 4, m - 3, m - 1, m - 2, m - 4});
    }
  }
  const auto count = uint32_t(2 * n);
  if (count >= 4)
    band.triangles.insert(band.triangles.end(), {1, count - 2, count - 1, 1, 0, count - 2});
  return band;
}

}  // namespace quorvel::testing
