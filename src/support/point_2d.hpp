#pragma once
// The shared 2D point of the base library (global namespace, as the game's code names it). The
// game's `Vector2` is the engine's, so touch positions and texture tiling pass between them as
// they are.
#include "engine/vector2.hpp"

using Vector2 = engine::Vector2;

class _2DPoint {
 public:
  float x = 0.0f;
  float y = 0.0f;

  _2DPoint() = default;
  _2DPoint(float px, float py) : x(px), y(py) {}
  _2DPoint(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: converts implicitly, as the game expects
  virtual ~_2DPoint() = default;

  Vector2 vector() const { return {x, y}; }
  operator Vector2() const { return vector(); }  // NOLINT

  float getSqrDistance(const _2DPoint& p) const {
    const float dx = x - p.x, dy = y - p.y;
    return dx * dx + dy * dy;
  }

  friend _2DPoint operator-(const _2DPoint& a, const _2DPoint& b) { return {a.x - b.x, a.y - b.y}; }
  friend _2DPoint operator*(const _2DPoint& a, float s) { return {a.x * s, a.y * s}; }
  friend _2DPoint operator*(float s, const _2DPoint& a) { return {a.x * s, a.y * s}; }
  friend _2DPoint operator*(const _2DPoint& a, const _2DPoint& b) { return {a.x * b.x, a.y * b.y}; }
};
