/*
 * Cuts a polygon into triangles by clipping ears. Triangulate lists the vertex indices
 * anticlockwise, then walks triples of neighbours around that ring. Snip accepts a triple that
 * turns left and holds no other remaining vertex; its middle vertex is then removed and the walk
 * goes on from there. The order of tries decides the output, so a change to the walk changes the
 * result even where the triangles still cover the shape.
 */
#pragma once
// The region triangulation in its plain form: the remaining vertices in an array that is shifted
// down on every clip, and every try's inside test scanning all of them. The game's Triangulator
// must give the same triangles in the same order.
#include <cstdint>
#include <limits>
#include <vector>

#include "support/point_2d.hpp"

namespace quorvel::testing {

class PlainTriangulator {
 public:
  explicit PlainTriangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

  std::vector<uint32_t> Triangulate() const {
    std::vector<uint32_t> indices;
    const int n = int(m_points.size());
    if (n < 3) return indices;
    std::vector<int> V(size_t(n), 0);
    if (Area() > 0) {
      for (int v = 0; v < n; v++) V[size_t(v)] = v;
    } else {
      // A clockwise or zero-area outline is listed backwards, because Snip accepts left turns
      // only.
      for (int v = 0; v < n; v++) V[size_t(v)] = (n - 1) - v;
    }
    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
      // Allows two rounds of failed tries, counted afresh after each clip: 8 for a square, then 6.
      // On giving up, the triangles found so far come back unreversed.
      if ((count--) <= 0) return indices;
      int u = v;
      if (nv <= u) u = 0;
      v = u + 1;
      if (nv <= v) v = 0;
      int w = v + 1;
      if (nv <= w) w = 0;
      if (Snip(u, v, w, nv, V)) {
        indices.push_back(uint32_t(V[size_t(u)]));
        indices.push_back(uint32_t(V[size_t(v)]));
        indices.push_back(uint32_t(V[size_t(w)]));
        // Slot v now holds the old w, which becomes the next u.
        for (int s = v, t = v + 1; t < nv; s++, t++) V[size_t(s)] = V[size_t(t)];
        nv--;
        count = 2 * nv;
      }
    }
    // Flips the order and the winding together: (3,0,1), (1,2,3) becomes (3,2,1), (1,0,3).
    std::vector<uint32_t> reversed(indices.rbegin(), indices.rend());
    return reversed;
  }

 private:
  float Area() const {
    const int n = int(m_points.size());
    float A = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
      const Vector2 pval = m_points[size_t(p)];
      const Vector2 qval = m_points[size_t(q)];
      A += pval.x * qval.y - qval.x * pval.y;
    }
    return A * 0.5f;
  }

  bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const Vector2 A = m_points[size_t(V[size_t(u)])];
    const Vector2 B = m_points[size_t(V[size_t(v)])];
    const Vector2 C = m_points[size_t(V[size_t(w)])];
    // Rejects right turns and flat corners, whose doubled area is not above zero.
    if (std::numeric_limits<float>::denorm_min() >
        (((B.x - A.x) * (C.y - A.y)) - ((B.y - A.y) * (C.x - A.x))))
      return false;
    for (int p = 0; p < n; p++) {
      // Corners are skipped by ring position, so another vertex at the same coordinates still
      // blocks the ear.
      if ((p == u) || (p == v) || (p == w)) continue;
      if (InsideTriangle(A, B, C, m_points[size_t(V[size_t(p)])])) return false;
    }
    return true;
  }

  static bool InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const float ax = C.x - B.x, ay = C.y - B.y;
    const float bx = A.x - C.x, by = A.y - C.y;
    const float cx = B.x - A.x, cy = B.y - A.y;
    const float apx = P.x - A.x, apy = P.y - A.y;
    const float bpx = P.x - B.x, bpy = P.y - B.y;
    const float cpx = P.x - C.x, cpy = P.y - C.y;
    const float aCROSSbp = ax * bpy - ay * bpx;
    const float cCROSSap = cx * apy - cy * apx;
    const float bCROSScp = bx * cpy - by * cpx;
    // Points on an edge count as inside; the signs hold for anticlockwise A, B, C only.
    return (aCROSSbp >= 0.0f) && (bCROSScp >= 0.0f) && (cCROSSap >= 0.0f);
  }

  std::vector<Vector2> m_points;
};

}  // namespace quorvel::testing
