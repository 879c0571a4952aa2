#pragma once
// Ear clipping of a simple polygon into triangles (a region's interior mesh). The walk is the
// classic one: consecutive triples of the remaining vertices are tried in turn, and the middle
// vertex is clipped when its triangle turns left and holds no other remaining vertex (edges
// included). It gives exactly the triangles, in exactly the order, of the plain form that scans
// every remaining vertex for each try; docs/canvas.md says how it gets there faster.
#include <cstdint>
#include <span>
#include <vector>

#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

class Triangulator {
 public:
  // The points stay the caller's: they must outlive the triangulator.
  explicit Triangulator(std::span<const Vector2> points) : m_points(points) {}

  // Three indices into the points per triangle. The order of the points follows the sign of the
  // polygon's area, so both windings give triangles of one winding. The finished list is
  // reversed; when the tries run out (a self-crossing or degenerate outline) the triangles found
  // so far come back as found. Fewer than 3 points give none.
  std::vector<uint32_t> Triangulate() const;

 private:
  std::span<const Vector2> m_points;
};

}  // namespace tavo::game::coloring::quorvel
