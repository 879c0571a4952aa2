#include "engine/physics2d/broad_phase_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// About one cell per box; a box covering more cells than this goes on the list every query
// reads (on a photo page: the few dozen regions that enclose many others).
constexpr int64_t kMostCellsPerBox = 64;
constexpr int kMostCellsPerAxis = 1024;

int clampCell(float v, int count) {
  if (!(v > 0.0f)) return 0;  // NaN too
  return v >= float(count - 1) ? count - 1 : int(v);
}

}  // namespace

BroadPhaseGrid::CellRange BroadPhaseGrid::cellsOf(const Rect2D& box) const {
  return {clampCell((box.minX - extent_.minX) / cellWidth_, cols_),
          clampCell((box.minY - extent_.minY) / cellHeight_, rows_),
          clampCell((box.maxX - extent_.minX) / cellWidth_, cols_),
          clampCell((box.maxY - extent_.minY) / cellHeight_, rows_)};
}

void BroadPhaseGrid::build(std::span<const Rect2D> boxes) {
  boxes_.assign(boxes.begin(), boxes.end());
  seen_.assign(boxes_.size(), stamp_);
  oversized_.clear();
  items_.clear();
  cols_ = rows_ = 0;

  std::vector<Rect2D> finite;
  for (const Rect2D& b : boxes_)
    if (b.isFinite() && b.minX <= b.maxX && b.minY <= b.maxY) finite.push_back(b);
  if (finite.empty()) {
    // Nothing to grid: whatever there is (boxes that are empty or not finite) overlaps no query.
    for (uint32_t i = 0; i < boxes_.size(); ++i) oversized_.push_back(i);
    return;
  }
  extent_ = finite.front();
  for (const Rect2D& b : finite) {
    extent_.minX = std::min(extent_.minX, b.minX);
    extent_.minY = std::min(extent_.minY, b.minY);
    extent_.maxX = std::max(extent_.maxX, b.maxX);
    extent_.maxY = std::max(extent_.maxY, b.maxY);
  }
  const double w = std::max(double(extent_.width()), 1e-6),
               h = std::max(double(extent_.height()), 1e-6);
  const double cell = std::sqrt(w * h / double(finite.size()));
  cols_ = int(std::clamp(std::ceil(w / cell), 1.0, double(kMostCellsPerAxis)));
  rows_ = int(std::clamp(std::ceil(h / cell), 1.0, double(kMostCellsPerAxis)));
  cellWidth_ = float(w / cols_);
  cellHeight_ = float(h / rows_);

  // Counted, then placed: every cell's boxes lie together in one array.
  cellStart_.assign(size_t(cols_) * size_t(rows_) + 1, 0);
  std::vector<CellRange> ranges(boxes_.size(), CellRange{0, 0, -1, -1});  // none until placed
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    const Rect2D& b = boxes_[i];
    if (!b.isFinite() || b.minX > b.maxX || b.minY > b.maxY) {
      oversized_.push_back(i);
      continue;
    }
    const CellRange r = cellsOf(b);
    if (r.count() > kMostCellsPerBox) {
      oversized_.push_back(i);
      continue;
    }
    ranges[i] = r;
    for (int row = r.row0; row <= r.row1; ++row)
      for (int col = r.col0; col <= r.col1; ++col) ++cellStart_[size_t(row) * cols_ + col + 1];
  }
  for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  items_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    const CellRange& r = ranges[i];
    if (r.col1 < r.col0) continue;
    for (int row = r.row0; row <= r.row1; ++row)
      for (int col = r.col0; col <= r.col1; ++col) items_[fill[size_t(row) * cols_ + col]++] = i;
  }
}

}  // namespace engine
