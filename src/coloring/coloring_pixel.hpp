#pragma once
// One pixel cell of a page, as a small handle onto the page's cell grid.
//
// A page holds a cell per pixel with links to its eight neighbours. Stored literally that is about
// 100 bytes a pixel, so the grid keeps only a region slot and a list link per cell in flat arrays
// and derives the neighbours from the position. A `ColoringPixel` is a value naming one cell;
// copies name the same cell. Neighbours outside the picture come back as placeholder cells
// (index -1, group `ColoringGroup::Empty`), so callers never see a missing neighbour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "quant/uninitialised_vector.hpp"

namespace tavo::game::coloring::quorvel {

class ColoringGroup;
class CellGrid;

class ColoringPixel {
 public:
  ColoringPixel() = default;
  // A cell of no page: no links and group `Empty` until one is set.
  ColoringPixel(int32_t index, int32_t col, int32_t row);

  int32_t getIndex() const { return index_; }
  int32_t getCol() const { return col_; }
  int32_t getRow() const { return row_; }
  ColoringGroup* getGroup() const;
  void setGroup(ColoringGroup* group);

  // L = (col - 1, row), LT = (col - 1, row - 1), T = (col, row - 1), RT = (col + 1, row - 1),
  // R = (col + 1, row), RB = (col + 1, row + 1), B = (col, row + 1), LB = (col - 1, row + 1).
  ColoringPixel getPixelL() const { return neighbour(-1, 0); }
  ColoringPixel getPixelLT() const { return neighbour(-1, -1); }
  ColoringPixel getPixelT() const { return neighbour(0, -1); }
  ColoringPixel getPixelRT() const { return neighbour(1, -1); }
  ColoringPixel getPixelR() const { return neighbour(1, 0); }
  ColoringPixel getPixelRB() const { return neighbour(1, 1); }
  ColoringPixel getPixelB() const { return neighbour(0, 1); }
  ColoringPixel getPixelLB() const { return neighbour(-1, 1); }

  // Same cell of the same page (placeholders: same position).
  friend bool operator==(const ColoringPixel& a, const ColoringPixel& b) {
    return a.grid_ == b.grid_ && a.index_ == b.index_ && a.col_ == b.col_ && a.row_ == b.row_;
  }

 private:
  friend class CellGrid;
  friend class ColoringGroup;
  ColoringPixel(CellGrid* grid, int32_t index, int32_t col, int32_t row)
      : grid_(grid), index_(index), col_(col), row_(row) {}
  inline ColoringPixel neighbour(int32_t dCol, int32_t dRow) const;

  CellGrid* grid_ = nullptr;
  int32_t index_ = -1;
  int32_t col_ = 0;
  int32_t row_ = 0;
  ColoringGroup* ownGroup_ = nullptr;  // group of a cell of no page (null = Empty)
};

// Division of cell indices (below 2^31) by a fixed width with a multiplication and a shift
// (Granlund and Montgomery: the multiplier is 2^(31 + l) / width rounded up, l the bits of
// width - 1; exact for every such index). A hardware division per cell handle showed in the
// profiles. A width below 1 (a picture without cells) divides by 1.
class IndexDivider {
 public:
  explicit IndexDivider(int32_t divisor) : IndexDivider(uint64_t(divisor > 1 ? divisor : 1)) {}
  int32_t quotient(int32_t index) const {
    return int32_t((uint64_t(index) * multiplier_) >> shift_);
  }

 private:
  explicit IndexDivider(uint64_t divisor)
      : shift_(31 + bitsOf(divisor - 1)),
        multiplier_(((uint64_t(1) << shift_) + divisor - 1) / divisor) {}
  static int32_t bitsOf(uint64_t value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); }

  int32_t shift_;
  uint64_t multiplier_;
};

// The cells of one page: for every pixel the slot of its region and the next cell of its
// region's list. Regions are reached through slots so that a merge relabels the smaller side.
class CellGrid {
 public:
  static constexpr int32_t kEmptySlot = 0;
  static constexpr int32_t kEnd = -1;

  // Every cell in no region yet: slot kEmptySlot, no link.
  CellGrid(int32_t width, int32_t height);
  // The cells' slots and links left unwritten, for the region pass, which writes them all.
  struct Unwritten {};
  CellGrid(int32_t width, int32_t height, Unwritten);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t size() const { return static_cast<int32_t>(slotOfCell.size()); }
  ColoringPixel cell(int32_t index) {
    const int32_t row = rowOf(index);
    return {this, index, index - row * width_, row};
  }
  int32_t rowOf(int32_t index) const { return byWidth_.quotient(index); }
  ColoringGroup* groupOf(int32_t index) const {
    return slotGroup[std::size_t(slotOfCell[std::size_t(index)])];
  }
  // The slot that stands for `group` on this grid, made on first use.
  int32_t slotFor(ColoringGroup* group);

  using CellArray = tavo::base::color::UninitialisedVector<int32_t>;

  CellArray slotOfCell;                   // region slot of each cell
  std::vector<ColoringGroup*> slotGroup;  // region of each slot
  CellArray nextCell;                     // next cell in its region's list, kEnd at the tail

 private:
  int32_t width_;
  int32_t height_;
  IndexDivider byWidth_;
};

inline ColoringPixel ColoringPixel::neighbour(int32_t dCol, int32_t dRow) const {
  const int32_t c = col_ + dCol, r = row_ + dRow;
  if (grid_ == nullptr || index_ < 0 || c < 0 || r < 0 || c >= grid_->width() ||
      r >= grid_->height())
    return ColoringPixel(-1, c, r);
  return ColoringPixel(grid_, index_ + dRow * grid_->width() + dCol, c, r);
}

}  // namespace tavo::game::coloring::quorvel
