#include "coloring/outline_trace.hpp"

namespace tavo::game::coloring::quorvel {

namespace {

// The eight directions clockwise from LT, rows growing downward: the neighbour's offset and the
// corner of the current cell emitted when that neighbour is not part of the region.
constexpr std::array<int32_t, 8> kDeltaCol{-1, 0, 1, 1, 1, 0, -1, -1};
constexpr std::array<int32_t, 8> kDeltaRow{-1, -1, -1, 0, 1, 1, 1, 0};
constexpr std::array<int32_t, 8> kCornerX{0, 0, 1, 1, 1, 1, 0, 0};
constexpr std::array<int32_t, 8> kCornerY{0, 0, 0, 0, 1, 1, 1, 1};

// A vertex inside a straight run of the picture's edge that only this region touches.
bool isEdgeRunMiddle(const OutlineCorner& a, const OutlineCorner& b, const OutlineCorner& c) {
  return b.regions.count == 1 && ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y));
}

}  // namespace

CornerRegions OutlineTracer::regionsAt(int32_t x, int32_t y) const {
  CornerRegions regions;
  const ptrdiff_t above = grid_.at(x - 1, y - 1), below = grid_.at(x - 1, y);
  const int32_t a = grid_.label(above), b = grid_.label(above + 1), c = grid_.label(below),
                d = grid_.label(below + 1);
  constexpr int32_t none = OutlineLabelGrid::kNone;
  // Without branches: a corner's regions are as unpredictable as the picture.
  int32_t n = 0;
  regions.labels[size_t(n)] = a;
  n += int32_t(a != none);
  regions.labels[size_t(n)] = b;
  n += int32_t((b != none) & (b != a));
  regions.labels[size_t(n)] = c;
  n += int32_t((c != none) & (c != a) & (c != b));
  regions.labels[size_t(n)] = d;
  n += int32_t((d != none) & (d != a) & (d != b) & (d != c));
  regions.count = n;
  return regions;
}

const std::vector<OutlineCorner>& OutlineTracer::trace(int32_t label, int32_t startCol,
                                                       int32_t startRow) {
  std::array<ptrdiff_t, 8> offset{};
  for (size_t d = 0; d < 8; ++d) offset[d] = kDeltaRow[d] * grid_.stride() + kDeltaCol[d];

  corners_.clear();
  const ptrdiff_t start = grid_.at(startCol, startRow);
  ptrdiff_t cell = start;
  int32_t col = startCol, row = startRow;
  size_t d = 0;
  do {
    if (grid_.label(cell + offset[d]) == label) {
      cell += offset[d];
      col += kDeltaCol[d];
      row += kDeltaRow[d];
      d = (d + 4) & 7;
    } else {
      const int32_t x = col + kCornerX[d], y = row + kCornerY[d];
      if (corners_.empty() || corners_.back().x != x || corners_.back().y != y)
        corners_.push_back({x, y, regionsAt(x, y)});
    }
    // Looked at after every step, as the run may have grown by a vertex or lost its middle.
    const size_t n = corners_.size();
    if (n >= 3 && isEdgeRunMiddle(corners_[n - 3], corners_[n - 2], corners_[n - 1])) {
      corners_[n - 2] = corners_[n - 1];
      corners_.pop_back();
    }
    d = (d + 1) & 7;
  } while (cell != start || d != 0);
  return corners_;
}

}  // namespace tavo::game::coloring::quorvel
