#include "coloring/outline_trace.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

// The walk goes from corner to corner along the cell edges with the region on its right; rows
// grow downward, so that is clockwise. Headings are numbered clockwise from east.
constexpr uint32_t kNorth = 3;
constexpr std::array<int32_t, 4> kStepX{1, 0, -1, 0};
constexpr std::array<int32_t, 4> kStepY{0, 1, 0, -1};

// The cells around a corner that belong to the region, one bit each.
constexpr uint32_t kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8;

// The heading out of a corner, by the heading in (times 16) and the cells of the region around
// it. Turning left when the cell ahead on the left belongs to the region keeps cells that touch
// only diagonally on one outline, as the walk from cell to neighbouring cell does; otherwise the
// walk goes straight along the cell ahead on the right, or turns right around the corner.
constexpr std::array<uint8_t, 64> kTurn = [] {
  constexpr std::array<uint32_t, 4> aheadLeft{kTopRight, kBottomRight, kBottomLeft, kTopLeft};
  constexpr std::array<uint32_t, 4> aheadRight{kBottomRight, kBottomLeft, kTopLeft, kTopRight};
  std::array<uint8_t, 64> turn{};
  for (uint32_t in = 0; in < 4; ++in)
    for (uint32_t inside = 0; inside < 16; ++inside) {
      uint32_t out = (in + 1) & 3;
      if (inside & aheadRight[in]) out = in;
      if (inside & aheadLeft[in]) out = (in + 3) & 3;
      turn[in * 16 + inside] = uint8_t(out);
    }
  return turn;
}();

// The distinct regions among the four cells around a corner, without branches: they are as
// unpredictable as the picture. Written in place, as the entries land at varying positions and a
// copy would read them back before the writes are done.
void collectRegions(int32_t a, int32_t b, int32_t c, int32_t d, CornerRegions& regions) {
  constexpr int32_t none = OutlineLabelGrid::kNone;
  regions.labels.fill(none);
  int32_t n = 0;
  const auto add = [&](int32_t label, bool isNew) {
    regions.labels[size_t(n)] = isNew ? label : none;
    n += int32_t(isNew);
  };
  add(a, a != none);
  add(b, (b != none) & (b != a));
  add(c, (c != none) & (c != a) & (c != b));
  add(d, (d != none) & (d != a) & (d != b) & (d != c));
  regions.count = n;
}

// A vertex inside a straight run of the picture's edge that only this region touches.
bool isEdgeRunMiddle(const OutlineCorner& a, const OutlineCorner& b, const OutlineCorner& c) {
  return b.regions.count == 1 && ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y));
}

}  // namespace

const std::vector<OutlineCorner>& OutlineTracer::trace(int32_t label, int32_t startCol,
                                                       int32_t startRow) {
  const ptrdiff_t stride = grid_.stride();
  const std::array<ptrdiff_t, 4> step{1, stride, -1, -stride};
  corners_.clear();
  // A corner is addressed by its top-left cell. The first cell's top-left corner is met only
  // going up along the cell's left edge and leaves east, so the walk ends where it returns.
  int32_t x = startCol, y = startRow;
  const ptrdiff_t start = grid_.at(x - 1, y - 1);
  ptrdiff_t corner = start;
  uint32_t heading = kNorth;
  do {
    const int32_t a = grid_.label(corner), b = grid_.label(corner + 1),
                  c = grid_.label(corner + stride), d = grid_.label(corner + stride + 1);
    const uint32_t inside = (a == label ? kTopLeft : 0) | (b == label ? kTopRight : 0) |
                            (c == label ? kBottomLeft : 0) | (d == label ? kBottomRight : 0);
    heading = kTurn[heading * 16 + inside];
    OutlineCorner& added = corners_.emplace_back();
    added.x = x;
    added.y = y;
    collectRegions(a, b, c, d, added.regions);
    // Only a new vertex can make a middle: once b goes from a, b, c, the run z, a, c is straight
    // only if z, a, b was, and that was looked at when b came.
    const size_t n = corners_.size();
    if (n >= 3 && isEdgeRunMiddle(corners_[n - 3], corners_[n - 2], corners_[n - 1])) {
      corners_[n - 2] = corners_[n - 1];
      corners_.pop_back();
    }
    x += kStepX[heading];
    y += kStepY[heading];
    corner += step[heading];
  } while (corner != start);
  return corners_;
}

}  // namespace tavo::game::coloring::quorvel
