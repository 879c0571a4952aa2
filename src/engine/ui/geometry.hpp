#pragma once
// The UI's 2D arithmetic: vector operators, rectangles and the 2D affine part of a transform.
// The operators live in engine::ui; code elsewhere brings them in with
// `using namespace engine::ui::vector_ops;`.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/runtime/math.hpp"
#include "engine/vector2.hpp"

namespace engine::ui {

namespace vector_ops {
inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
inline Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
inline Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Componentwise product and quotient.
inline Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
inline float length(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline float sqrLength(Vector2 a) { return a.x * a.x + a.y * a.y; }
inline Vector2 xy(Vector3 v) { return {v.x, v.y}; }
}  // namespace vector_ops
using namespace vector_ops;

// Along which axis: 0 horizontal (x), 1 vertical (y).
enum class Axis { Horizontal = 0, Vertical = 1 };
inline float along(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline void setAlong(Vector2& v, Axis axis, float value) {
  (axis == Axis::Horizontal ? v.x : v.y) = value;
}

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect fromMinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The common part (empty, with zero size, when they do not meet).
  Rect intersect(const Rect& o) const {
    const Vector2 lo{std::max(x, o.x), std::max(y, o.y)};
    const Vector2 hi{std::max(lo.x, std::min(x + width, o.x + o.width)),
                     std::max(lo.y, std::min(y + height, o.y + o.height))};
    return fromMinMax(lo, hi);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The x-y part of a 4x4 transform: p' = M p + t. Objects the game clones with a z scale of 0
// have a singular 4x4 matrix but a perfectly good 2D one, so hit tests go through this.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
  float tx = 0, ty = 0;

  static Affine2D of(const Matrix4x4& m) {
    return {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
  }
  Vector2 apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // None when the transform squashes the plane to a line or a point (a scale of 0 in x or y).
  std::optional<Affine2D> inverse() const {
    const float det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
  }
};

}  // namespace engine::ui
