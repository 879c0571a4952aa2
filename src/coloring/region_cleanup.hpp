#pragma once
// The clean-up of small regions: every region of at most a given number of cells takes the colour
// of its most similar edge-adjacent neighbour and is merged with it, until it is large enough or
// has no neighbour left.
#include <cstdint>
#include <vector>

#include "coloring/region_merging.hpp"

namespace tavo::base::color {
class IDeltaE;
}

namespace tavo::game::coloring::quorvel {

class CellGrid;
class ColoringGroup;

// The most similar neighbour found by a search (the region itself when it has none), and its
// distance.
struct RegionDistance {
  ColoringGroup* group = nullptr;
  float distance = 0.0f;
};

class RegionCleanup {
 public:
  explicit RegionCleanup(CellGrid& grid) : grid_(grid), merger_(grid) {}

  // Walks `groups` in order: a live region of at most `count` cells whose nearest neighbour is
  // closer than `distance` (any neighbour when `distance` is -1) takes that neighbour's colour and
  // is merged with it, and the same position is looked at again. `groups` is not changed; the
  // absorbed regions stay listed, marked deleted.
  void mergeSmall(const std::vector<ColoringGroup*>& groups, int32_t count, float distance,
                  tavo::base::color::IDeltaE& deltaE);

 private:
  // The most similar edge-adjacent region of a live `group` (Coloring::findGroupMinDistance) read
  // straight from the grid, with `distance(p, q)` standing for the metric, so that a known metric
  // is called inline.
  template <class Distance>
  RegionDistance nearestBy(const ColoringGroup& group, Distance distance) const;

  CellGrid& grid_;
  RegionMerger merger_;
};

}  // namespace tavo::game::coloring::quorvel
