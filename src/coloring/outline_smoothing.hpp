#pragma once
// Smoothing a closed outline into a chain of cubic Bezier segments.
#include <span>
#include <vector>

#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

// Smooths the outlines of a page one after another, keeping its working arrays between them.
class OutlineSmoother {
 public:
  // For n points P0 .. P(n-1) the 3n + 1 control points P0, H0+, H1-, P1, ..., P(n-1), H(n-1)+,
  // H0-, P0. Both handles of a point lie along the direction from its previous to its next
  // point, each `scale` times as long as the distance to the neighbour on its side. No points,
  // no curve.
  std::vector<Vector2> smoothClosed(std::span<const Vector2> points, float scale);

 private:
  // Fills the arrays below for the points, in groups of lanes (the last group padded).
  void measure(std::span<const Vector2> points);

  // The coordinates one place up, the last point in front and the first behind: the previous,
  // own and next coordinates of point i are at i, i + 1 and i + 2.
  std::vector<float> xs_;
  std::vector<float> ys_;
  std::vector<float> towardX_;  // unit direction from each point's previous to its next point
  std::vector<float> towardY_;
  std::vector<float> after_;  // distance from each point to its next
};

}  // namespace tavo::game::coloring::quorvel
