#pragma once
// Tracing a region's border along pixel corners on the label grid.
#include <array>
#include <cstdint>
#include <vector>

#include "coloring/outline_label_grid.hpp"

namespace tavo::game::coloring::quorvel {

// The regions of the cells touching a corner, each once, in the order (x - 1, y - 1), (x, y - 1),
// (x - 1, y), (x, y); cells outside the picture are left out. The entries past `count` are kNone.
struct CornerRegions {
  std::array<int32_t, 4> labels{};
  int32_t count = 0;
};

// One outline vertex: a pixel corner and the regions around it.
struct OutlineCorner {
  int32_t x;
  int32_t y;
  CornerRegions regions;
};

class OutlineTracer {
 public:
  explicit OutlineTracer(const OutlineLabelGrid& grid) : grid_(grid) {}

  // The outline of region `label` from its first cell (the one with the smallest index): the
  // corners in clockwise order from the cell's top-left one, with the straight runs of the
  // picture's edge already dropped. The result stays valid until the next call.
  const std::vector<OutlineCorner>& trace(int32_t label, int32_t startCol, int32_t startRow);

 private:
  const OutlineLabelGrid& grid_;
  std::vector<OutlineCorner> corners_;
};

}  // namespace tavo::game::coloring::quorvel
