#pragma once
// Merging regions on a page's cell grid. A merge keeps the region whose first cell comes first
// and appends the absorbed cells to its list; the cells of the smaller side are relabelled (when
// the absorbed region is larger, the survivor's cells move to its slot and the two swap slots).
#include <vector>

#include "quant/uninitialised_vector.hpp"

namespace tavo::game::coloring::quorvel {

class CellGrid;
class ColoringGroup;

class RegionMerger {
 public:
  explicit RegionMerger(CellGrid& grid) : grid_(grid) {}

  // Merges two regions of the grid and returns the survivor; the absorbed region is marked
  // deleted and keeps reading its old cell list. A region of another grid throws
  // std::invalid_argument.
  ColoringGroup* merge(ColoringGroup* one, ColoringGroup* two);
  // Merges every pair of edge-adjacent regions of equal colour: for every cell in index order its
  // left and then its upper neighbour, the cell's own region first. `groups` are the page's
  // regions; the absorbed ones stay listed, marked deleted.
  void joinEqualNeighbours(const std::vector<ColoringGroup*>& groups);

 private:
  // Moves the absorbed region's cells to the survivor's slot (relabelling the smaller side).
  void moveCells(ColoringGroup& survivor, ColoringGroup& absorbed);
  // The colour class of each cell's region (see ColourClasses), for telling regions apart.
  tavo::base::color::UninitialisedVector<int32_t> colourClassOfCells(
      const std::vector<ColoringGroup*>& groups) const;

  CellGrid& grid_;
};

}  // namespace tavo::game::coloring::quorvel
