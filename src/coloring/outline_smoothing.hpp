#pragma once
// Smoothing a closed outline into a chain of cubic Bezier segments.
#include <span>
#include <vector>

#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

// For n points P0 .. P(n-1) the 3n + 1 control points P0, H0+, H1-, P1, ..., P(n-1), H(n-1)+,
// H0-, P0. Both handles of a point lie along the direction from its previous to its next point,
// each `scale` times as long as the distance to the neighbour on its side. No points, no curve.
std::vector<Vector2> smoothClosedOutline(std::span<const Vector2> points, float scale);

}  // namespace tavo::game::coloring::quorvel
