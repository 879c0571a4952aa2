/*
 * Computes a cubic Bezier point from four weights that add up to 1; at t = 0.5 they are 0.125,
 * 0.375, 0.375 and 0.125.
 */
#include "coloring/bezier.hpp"

#include <algorithm>

namespace tavo::game::coloring::quorvel {

Vector2 Bezier::getPoint(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  const float w0 = u * u * u;
  const float w1 = 3.0f * u * u * t;
  const float w2 = 3.0f * u * t * t;
  const float w3 = t * t * t;
  return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
          w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

}  // namespace tavo::game::coloring::quorvel
