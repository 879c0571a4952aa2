#pragma once
// The shapes of a region polygon as plain data: its outline sampled from the region's smoothed
// curves, and the dark band along the outline's inner side.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/runtime/math.hpp"
#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

// A growable list of points that keeps the box around the points added so far: `Left` the
// smallest x, `Right` the largest, `Top` the largest y, `Down` the smallest. The first point
// sets all four; without points they are 0.
class ListPoint {
 public:
  ListPoint() = default;
  // The points at once, as if added one by one.
  explicit ListPoint(std::vector<Vector2> points) : points_(std::move(points)) {
    if (points_.empty()) return;
    start(points_.front());
    for (const Vector2& p : points_) widen(p);
  }
  void Add(Vector2 p) {
    if (points_.empty())
      start(p);
    else
      widen(p);
    points_.push_back(p);
  }
  float Left() const { return left_; }
  float Right() const { return right_; }
  float Top() const { return top_; }
  float Down() const { return down_; }
  Vector2 Center() const { return {(left_ + right_) / 2.0f, (top_ + down_) / 2.0f}; }
  Vector2 Size() const { return {right_ - left_, top_ - down_}; }
  const std::vector<Vector2>& points() const { return points_; }
  std::vector<Vector2>& points() { return points_; }
  size_t size() const { return points_.size(); }

 private:
  void start(Vector2 p) {
    left_ = right_ = p.x;
    top_ = down_ = p.y;
  }
  void widen(Vector2 p) {
    left_ = p.x < left_ ? p.x : left_;
    right_ = p.x > right_ ? p.x : right_;
    top_ = p.y > top_ ? p.y : top_;
    down_ = p.y < down_ ? p.y : down_;
  }

  std::vector<Vector2> points_;
  float left_ = 0.0f, right_ = 0.0f, top_ = 0.0f, down_ = 0.0f;
};

// Moves a region's curve points (in picture pixels) to the picture's centre, flagging first in
// `onEdge` the points that lie on the picture's edge.
void centreOnPicture(std::vector<Vector2>& points, Vector2 size, std::vector<bool>& onEdge);

// The outline of a region from its poly-Bezier `points` (segment k has the control points 3k to
// 3k + 3): for each segment, when its end point lies on the picture's edge (`pointsBound[3k +
// 3]`), its first control point alone, so that it becomes a straight edge; otherwise its points
// at t = j / countCurveSegm for j = 0 .. countCurveSegm - 1. Fewer than 4 points give none.
ListPoint outlineOfCurves(const std::vector<Vector2>& points, const std::vector<bool>& pointsBound,
                          int countCurveSegm);

// The band of width `w` along a closed outline, on the left of the way from each point to the
// next: per point, its offset vertex and then the point itself, two triangles for each step and
// two that close the band.
struct BorderBand {
  std::vector<engine::Vector3> vertices;
  std::vector<uint32_t> triangles;
};
BorderBand borderBand(const std::vector<Vector2>& outline, float w);

}  // namespace tavo::game::coloring::quorvel
