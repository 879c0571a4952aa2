#pragma once
// Building a page's first regions: the 4-connected regions of equal colour of a posterised
// picture, as the plain scan makes them (a region per run of equal colour in a row, merged with
// the region above wherever a cell's colour meets the one above; the survivor is the region
// whose first cell comes first), without making region objects for the runs that get absorbed.
#include <vector>

#include "support/color.hpp"

namespace tavo::game::coloring::quorvel {

class CellGrid;
class ColoringGroup;
class RegionStore;

class RegionBuilder {
 public:
  // `grid` is made for the picture's size with its cells unwritten; the regions are made in
  // `store`.
  RegionBuilder(CellGrid& grid, RegionStore& store) : grid_(grid), store_(store) {}

  // Writes every cell of the grid and appends the regions of `px` (the picture's pixels, row by
  // row) to `groups` in order of their first cell, each with its cells in index order.
  void build(const std::vector<tavo::base::Color>& px, std::vector<ColoringGroup*>& groups);

 private:
  CellGrid& grid_;
  RegionStore& store_;
};

}  // namespace tavo::game::coloring::quorvel
