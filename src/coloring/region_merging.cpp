#include "coloring/region_merging.hpp"

#include <algorithm>
#include <stdexcept>

#include "coloring/cell_lanes.hpp"
#include "coloring/coloring_group.hpp"
#include "coloring/colour_runs.hpp"
#include "support/color.hpp"
#include "support/exceptions.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::colorsEqual;
using tavo::base::color::UninitialisedVector;

namespace {

void relabel(CellGrid& grid, int32_t head, int32_t count, int32_t slot) {
  for (int32_t c = head, left = count; left > 0; --left) {
    grid.slotOfCell[size_t(c)] = slot;
    c = grid.nextCell[size_t(c)];
  }
}

}  // namespace

void RegionMerger::moveCells(ColoringGroup& survivor, ColoringGroup& absorbed) {
  CellGrid& grid = grid_;
  if (absorbed.count_ <= survivor.count_) {
    relabel(grid, absorbed.head_, absorbed.count_, survivor.slot_);
    return;
  }
  relabel(grid, survivor.head_, survivor.count_, absorbed.slot_);
  std::swap(survivor.slot_, absorbed.slot_);
  grid.slotGroup[size_t(survivor.slot_)] = &survivor;
  grid.slotGroup[size_t(absorbed.slot_)] = &absorbed;
}

ColoringGroup* RegionMerger::merge(ColoringGroup* one, ColoringGroup* two) {
  if (one == two) return one;
  const bool oneFirst = one->getPixels().front().getIndex() < two->getPixels().front().getIndex();
  ColoringGroup* survivor = oneFirst ? one : two;
  ColoringGroup* absorbed = oneFirst ? two : one;
  if (survivor->grid_ != &grid_ || absorbed->grid_ != &grid_)
    throw std::invalid_argument("only regions of this page can be merged");
  moveCells(*survivor, *absorbed);
  try {
    survivor->join(*absorbed);
    absorbed->Delete();
  } catch (const std::exception& e) {
    tavo::base::JException::printStackTrace(e);
  }
  return survivor;
}

// Where the regions' colours allow classes, each cell's is its region's; otherwise, or where a
// cell names a slot of no region in `groups`, every cell has class 0.
UninitialisedVector<int32_t> RegionMerger::colourClassOfCells(
    const std::vector<ColoringGroup*>& groups) const {
  const CellGrid& grid = grid_;
  constexpr int32_t kUnknown = -1;
  std::vector<int32_t> classOfSlot(grid.slotGroup.size(), kUnknown);
  UninitialisedVector<int32_t> classOfCell(size_t(grid.size()));
  ColourClasses classes;
  for (const ColoringGroup* g : groups) {
    if (g->isDelete || g->grid_ != &grid) continue;
    const int32_t id = classes.classOf(g->colorRgb);
    if (id < 0) {
      std::fill(classOfCell.begin(), classOfCell.end(), 0);
      return classOfCell;
    }
    classOfSlot[size_t(g->slot_)] = id;
  }
  int32_t seen = 0;  // negative once a cell's class is unknown
  for (size_t i = 0; i < classOfCell.size(); ++i) {
    classOfCell[i] = classOfSlot[size_t(grid.slotOfCell[i])];
    seen |= classOfCell[i];
  }
  if (seen < 0) std::fill(classOfCell.begin(), classOfCell.end(), 0);
  return classOfCell;
}

void RegionMerger::joinEqualNeighbours(const std::vector<ColoringGroup*>& groups) {
  const CellGrid& grid = grid_;
  const int32_t width = grid.width(), height = grid.height();
  const int32_t* slot = grid.slotOfCell.data();
  // A merge joins regions of one class, so a cell keeps its class.
  const UninitialisedVector<int32_t> classOfCell = colourClassOfCells(groups);
  const int32_t* colourClass = classOfCell.data();
  // Cells of one slot are one region, and regions of different classes never have equal colours.
  auto mayJoin = [slot, colourClass](int32_t i, int32_t j) {
    return (slot[i] != slot[j]) & (colourClass[i] == colourClass[j]);
  };
  auto consider = [&](int32_t i, int32_t j) {
    if (!mayJoin(i, j)) return;
    ColoringGroup* mine = grid.groupOf(i);
    ColoringGroup* theirs = grid.groupOf(j);
    if (colorsEqual(mine->colorRgb, theirs->colorRgb)) merge(mine, theirs);
  };
  // Pairs that may join are rare (about one in 500), while slot changes are too frequent for a
  // branch to predict: a block of cells is first tested as a whole, four lanes at a time.
  constexpr int32_t kBlock = 8;
  static_assert(kBlock % kCellLanes == 0 && kCellLanes == 4,
                "a block is whole groups of lanes, and its verdict reads four lanes");
  auto anyMayJoin = [slot, colourClass, width](int32_t i) {
    CellLanes any{};
    for (int32_t k = i; k < i + kBlock; k += kCellLanes) {
      const CellLanes own = cellLanesAt(slot + k), ownClass = cellLanesAt(colourClass + k);
      for (const int32_t d : {1, width})
        any |= (own != cellLanesAt(slot + k - d)) & (ownClass == cellLanesAt(colourClass + k - d));
    }
    return (any[0] | any[1] | any[2] | any[3]) != 0;
  };
  for (int32_t row = 0; row < height; ++row) {
    const int32_t first = row * width;
    auto considerCells = [&](int32_t from, int32_t to) {
      for (int32_t i = from; i < to; ++i) {
        if (i > first) consider(i, i - 1);
        if (row > 0) consider(i, i - width);
      }
    };
    int32_t col = 0;
    if (row > 0 && width > kBlock) {
      considerCells(first, first + 1);
      for (col = 1; col + kBlock <= width; col += kBlock)
        if (anyMayJoin(first + col)) considerCells(first + col, first + col + kBlock);
    }
    considerCells(first + col, first + width);
  }
}

}  // namespace tavo::game::coloring::quorvel
