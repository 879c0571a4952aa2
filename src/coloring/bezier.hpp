#pragma once
// Evaluation of one cubic Bezier segment of a region's smoothed outline.
#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

class Bezier {
 public:
  // The point at t of the segment p0..p3; t is clamped to 0..1, arithmetic in float.
  static Vector2 getPoint(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);
};

}  // namespace tavo::game::coloring::quorvel
