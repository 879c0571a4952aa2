#pragma once
// The plain 2D geometry of the trigger physics: axis-aligned boxes, the 2D affine part of an
// object's world matrix, and the overlap tests of circles and polygons. Boundaries count as
// touching everywhere.
#include <span>

#include "engine/runtime/math.hpp"
#include "engine/vector2.hpp"

namespace engine {

struct Rect2D {
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;

  // The box around the points; an empty box (min above max) for none.
  static Rect2D around(std::span<const Vector2> points);
  bool overlaps(const Rect2D& o) const {
    return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
  }
  bool isFinite() const;
  float width() const { return maxX - minX; }
  float height() const { return maxY - minY; }
  Vector2 centre() const { return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f}; }
};

// x' = a x + b y + tx, y' = c x + d y + ty: where an object's local plane lands in the world,
// read off its world matrix (z ignored). Objects cloned with a z scale of 0 have no 4 x 4
// inverse, but this one may still have one.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2D of(const Matrix4x4& world) {
    return {world.at(0, 0), world.at(0, 1), world.at(1, 0),
            world.at(1, 1), world.at(0, 3), world.at(1, 3)};
  }
  Vector2 apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // The box around the image of `box` (exact without rotation, larger with).
  Rect2D boxAround(const Rect2D& box) const;
  float determinant() const { return a * d - b * c; }
  // The inverse; only for a non-zero determinant.
  Affine2D inverse() const;
  // A rotation with one scale for both axes (possibly mirrored): circles stay circles, so a
  // circle can be tested in the local space of such an object.
  bool keepsCircles() const;
  // The longest an axis gets: how a circle's radius scales with the object.
  float largestScale() const;
};

bool circlesTouch(Vector2 c1, float r1, Vector2 c2, float r2);
// Even-odd rule, so a self-crossing outline counts its doubly covered parts as outside, as its
// triangulated interior does not show them either. Fewer than 3 points contain nothing.
bool polygonContains(std::span<const Vector2> polygon, Vector2 p);
// The circle reaches the polygon's inside or any of its edges (the last point joins the first).
bool circleTouchesPolygon(Vector2 centre, float radius, std::span<const Vector2> polygon);
// Some edges meet, or one polygon lies inside the other.
bool polygonsTouch(std::span<const Vector2> a, std::span<const Vector2> b);

}  // namespace engine
