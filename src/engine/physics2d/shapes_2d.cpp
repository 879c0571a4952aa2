/*
 * These are overlap tests for circles and polygons, with the box and matrix arithmetic around
 * them. The polygon pair test goes from cheap to costly: bounding boxes first, then pairs of
 * edges, then one point of each polygon against the other for the nested case. Outlines are closed
 * without repeating a point, by a trailing index that starts at the last one. The functions keep
 * no state.
 */
#include "engine/physics2d/shapes_2d.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The sign tells on which side of the line from o to a the point b lies: o (0,0), a (1,0), b (0,1)
// gives 1, so positive is left, and 0 means the three are collinear.
float cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float sqrDistanceToSegment(Vector2 p, Vector2 s, Vector2 e) {
  const float dx = e.x - s.x, dy = e.y - s.y;
  const float length2 = dx * dx + dy * dy;
  // A segment of zero length keeps t at 0, which measures the distance to s instead of dividing by
  // zero.
  float t = length2 > 0.0f ? ((p.x - s.x) * dx + (p.y - s.y) * dy) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float qx = s.x + t * dx - p.x, qy = s.y + t * dy - p.y;
  return qx * qx + qy * qy;
}

// This is only a box check, so it answers correctly just for a p already known to be collinear
// with the segment.
bool onSegment(Vector2 s, Vector2 e, Vector2 p) {
  return std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x) && std::min(s.y, e.y) <= p.y &&
         p.y <= std::max(s.y, e.y);
}

// Segments that cross or touch, collinear overlaps included.
bool segmentsMeet(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2) {
  const float d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2);
  const float d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
         (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

}  // namespace

Rect2D Rect2D::around(std::span<const Vector2> points) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starting inverted lets the first point set both ends; with no points the box stays inverted
  // and overlaps nothing.
  Rect2D box{inf, inf, -inf, -inf};
  for (const Vector2& p : points) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

bool Rect2D::isFinite() const {
  return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
}

Rect2D Affine2D::boxAround(const Rect2D& box) const {
  const Vector2 corners[4] = {
      apply(Vector2{box.minX, box.minY}), apply(Vector2{box.maxX, box.minY}),
      apply(Vector2{box.maxX, box.maxY}), apply(Vector2{box.minX, box.maxY})};
  return Rect2D::around(corners);
}

Affine2D Affine2D::inverse() const {
  const float det = determinant();
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset goes back through the inverted matrix: scale 2 with tx 6 gives ia 0.5 and tx -3, so
  // 1 maps to 8 and back to 0.5 * 8 - 3 = 1.
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

bool Affine2D::keepsCircles() const {
  const float scale = largestScale();
  const float tolerance = scale * 1e-6f;
  const bool rotation = std::abs(a - d) <= tolerance && std::abs(b + c) <= tolerance;
  const bool mirrored = std::abs(a + d) <= tolerance && std::abs(b - c) <= tolerance;
  return scale > 0.0f && std::isfinite(scale) && (rotation || mirrored);
}

float Affine2D::largestScale() const { return std::max(std::hypot(a, c), std::hypot(b, d)); }

bool circlesTouch(Vector2 c1, float r1, Vector2 c2, float r2) {
  const float dx = c1.x - c2.x, dy = c1.y - c2.y, r = r1 + r2;
  return dx * dx + dy * dy <= r * r;
}

bool polygonContains(std::span<const Vector2> polygon, Vector2 p) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vector2 a = polygon[i], b = polygon[j];
    // One end counts as above and the other not, so a ray through a shared vertex is not counted
    // twice, and b.y - a.y cannot be zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool circleTouchesPolygon(Vector2 centre, float radius, std::span<const Vector2> polygon) {
  if (polygon.empty()) return false;
  // A small circle deep inside reaches no edge, so the distance loop alone would miss it.
  if (polygonContains(polygon, centre)) return true;
  const float r2 = radius * radius;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    if (sqrDistanceToSegment(centre, polygon[j], polygon[i]) <= r2) return true;
  return false;
}

bool polygonsTouch(std::span<const Vector2> a, std::span<const Vector2> b) {
  if (a.empty() || b.empty()) return false;
  if (!Rect2D::around(a).overlaps(Rect2D::around(b))) return false;
  for (size_t i = 0, pi = a.size() - 1; i < a.size(); pi = i++)
    for (size_t k = 0, pk = b.size() - 1; k < b.size(); pk = k++)
      if (segmentsMeet(a[pi], a[i], b[pk], b[k])) return true;
  // No edges meet: either one lies wholly inside the other, or they are apart.
  return polygonContains(a, b[0]) || polygonContains(b, a[0]);
}

}  // namespace engine
