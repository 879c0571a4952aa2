#pragma once
// The broad phase of the trigger step: a uniform grid over boxes, so that a query (a brush
// circle on a page of thousands of region boxes) looks at the few boxes near it. Boxes that
// would cover many cells (the large regions a page's small ones lie inside) are kept in one
// list that every query looks through instead.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics2d/shapes_2d.hpp"

namespace engine {

class BroadPhaseGrid {
 public:
  void build(std::span<const Rect2D> boxes);
  size_t size() const { return boxes_.size(); }

  // Calls visit(index) once for every box that overlaps `query`, edges included.
  template <class Visit>
  void query(const Rect2D& query, Visit&& visit) {
    if (!query.isFinite()) return;
    if (++stamp_ == 0) {  // wrapped: no box may look visited by this query already
      std::fill(seen_.begin(), seen_.end(), 0u);
      stamp_ = 1;
    }
    const auto take = [&](uint32_t i) {
      if (seen_[i] == stamp_ || !boxes_[i].overlaps(query)) return;
      seen_[i] = stamp_;
      visit(i);
    };
    for (uint32_t i : oversized_) take(i);
    if (cols_ == 0) return;
    const CellRange r = cellsOf(query);
    for (int row = r.row0; row <= r.row1; ++row)
      for (int col = r.col0; col <= r.col1; ++col) {
        const size_t cell = size_t(row) * size_t(cols_) + size_t(col);
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) take(items_[k]);
      }
  }

 private:
  struct CellRange {
    int col0, row0, col1, row1;
    int64_t count() const { return int64_t(col1 - col0 + 1) * (row1 - row0 + 1); }
  };
  // The cells a box covers, clamped to the grid.
  CellRange cellsOf(const Rect2D& box) const;

  std::vector<Rect2D> boxes_;
  Rect2D extent_;
  float cellWidth_ = 1.0f, cellHeight_ = 1.0f;
  int cols_ = 0, rows_ = 0;
  std::vector<uint32_t> cellStart_;  // cols * rows + 1 offsets into items_
  std::vector<uint32_t> items_;
  std::vector<uint32_t> oversized_;
  std::vector<uint32_t> seen_;  // the query that last visited each box
  uint32_t stamp_ = 0;
};

}  // namespace engine
