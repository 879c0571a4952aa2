#include "canvas/poligon_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "coloring/bezier.hpp"

namespace tavo::game::coloring::quorvel {
namespace {

float length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Vectors of length 1e-5 or less normalise to zero.
Vector2 normalised(Vector2 v) {
  const float l = length(v);
  const float inverse = 1.0f / l;
  return l > 1e-5f ? Vector2{v.x * inverse, v.y * inverse} : Vector2{};
}

}  // namespace

ListPoint outlineOfCurves(const std::vector<Vector2>& points, const std::vector<bool>& pointsBound,
                          int countCurveSegm) {
  ListPoint outline;
  if (points.size() < 4) return outline;
  outline.points().reserve(points.size() / 3 * size_t(std::max(countCurveSegm, 1)));
  for (size_t i = 3; i < points.size(); i += 3) {
    if (i < pointsBound.size() && pointsBound[i]) {
      outline.Add(points[i - 3]);
      continue;
    }
    for (int j = 0; j < countCurveSegm; ++j)
      outline.Add(Bezier::getPoint(points[i - 3], points[i - 2], points[i - 1], points[i],
                                   float(j) / float(countCurveSegm)));
  }
  return outline;
}

BorderBand borderBand(const std::vector<Vector2>& outline, float w) {
  BorderBand band;
  const size_t n = outline.size();
  if (n == 0) return band;
  // Written in place: the band of a page is a few hundred thousand vertices.
  band.vertices.resize(2 * n);
  band.triangles.resize(n >= 2 ? 6 * n : 0);
  engine::Vector3* vertex = band.vertices.data();
  uint32_t* triangle = band.triangles.data();
  const auto put = [&triangle](uint32_t a, uint32_t b, uint32_t c) {
    triangle[0] = a;
    triangle[1] = b;
    triangle[2] = c;
    triangle += 3;
  };
  // The way back from a point is the way on from the point before, reversed (normalising -v
  // gives exactly minus normalising v): each edge is measured once.
  const auto edge = [&](size_t j, float* length) {
    const Vector2 cur = outline[j], next = outline[j + 1 == n ? 0 : j + 1];
    const Vector2 toNext{next.x - cur.x, next.y - cur.y};
    *length = std::sqrt(toNext.x * toNext.x + toNext.y * toNext.y);
    return toNext;
  };
  float lengthBefore = 0.0f;
  const Vector2 lastEdge = edge(n - 1, &lengthBefore);
  Vector2 before = lengthBefore > 1e-5f
                       ? Vector2{lastEdge.x / lengthBefore, lastEdge.y / lengthBefore}
                       : Vector2{};
  for (size_t j = 0; j < n; ++j) {
    const Vector2 cur = outline[j];
    float length = 0.0f;
    const Vector2 toNext = edge(j, &length);
    const float inverse = 1.0f / length;
    const Vector2 on = length > 1e-5f ? Vector2{toNext.x * inverse, toNext.y * inverse} : Vector2{};
    Vector2 d = normalised({on.x - before.x, on.y - before.y});
    if (d.x == 0.0f && d.y == 0.0f) d = normalised({-toNext.y, toNext.x});  // a straight run
    before = on;
    // w over the sine of the angle between d and the way on (a right angle when either has no
    // length); the cross product's sign tells the side.
    const float cross = toNext.x * d.y - toNext.y * d.x;
    const float norms = (d.x != 0.0f || d.y != 0.0f) ? length : 0.0f;
    float l = norms > 0.0f ? std::abs(w * norms / cross) : std::abs(w);
    // Where the outline turns straight back (the next point lies the way the last one came), the
    // sine is 0: the band there is as wide as elsewhere instead of reaching out for ever.
    if (!std::isfinite(l)) l = std::abs(w);
    // The band keeps to the left of the way to the next point.
    const float side = cross > 0.0f ? l : -l;
    *vertex++ = {cur.x + d.x * side, cur.y + d.y * side, 0.0f};
    *vertex++ = {cur.x, cur.y, 0.0f};
    if (j >= 1) {
      const auto m = uint32_t(2 * j + 2);
      put(m - 1, m - 4, m - 3);
      put(m - 1, m - 2, m - 4);
    }
  }
  // The two that close the band (the last point back to the first).
  const auto count = uint32_t(2 * n);
  if (count >= 4) {
    put(1, count - 2, count - 1);
    put(1, 0, count - 2);
  }
  return band;
}

}  // namespace tavo::game::coloring::quorvel
