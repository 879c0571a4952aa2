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
  const std::array<int32_t, 4> cells{grid_.label(above), grid_.label(above + 1), grid_.label(below),
                                     grid_.label(below + 1)};
  for (size_t k = 0; k < 4; ++k) {
    const int32_t label = cells[k];
    bool seen = label == OutlineLabelGrid::kNone;
    for (size_t j = 0; j < k; ++j) seen = seen || cells[j] == label;
    if (!seen) regions.labels[size_t(regions.count++)] = label;
  }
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
