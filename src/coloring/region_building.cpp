#include "coloring/region_building.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "coloring/cell_lanes.hpp"
#include "coloring/coloring_group.hpp"
#include "coloring/colour_runs.hpp"
#include "coloring/region_store.hpp"
#include "coloring/reserved_list.hpp"
#include "quant/color_space.hpp"
#include "quant/uninitialised_vector.hpp"
#include "support/ext_color.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;
using tavo::base::colorsEqual;
using tavo::base::color::ColorLAB;
using tavo::base::color::UninitialisedVector;

namespace {

// Links every cell to the next one, four lanes at a time (a plain loop stays scalar at -O2).
void linkInOrder(CellGrid::CellArray& next) {
  static_assert(kCellLanes == 4, "the first lanes below are written out for four cells");
  size_t i = 0;
  for (CellLanes lanes{1, 2, 3, 4}; i + kCellLanes <= next.size();
       i += kCellLanes, lanes += kCellLanes)
    std::memcpy(&next[i], &lanes, sizeof lanes);
  for (; i < next.size(); ++i) next[i] = static_cast<int32_t>(i + 1);
}

// A region under construction, kept on the record of its first run: its cell list in the grid.
struct Region {
  int32_t head;
  int32_t tail;
  int32_t count;  // 0 once absorbed
};

// Builds the regions of the cell scan (a region per run, merged with the region above wherever
// a cell's colour meets the one above; the survivor is the region whose first cell comes first)
// a run at a time. Where a run lies under one run of the row above, only the first cell whose
// colour meets can merge: the two are one region from then on. So each such overlap is looked
// at once, the cells between merges are appended in one go, and the cells learn their slot at
// the end, from their run's region, instead of on every merge.
class RegionScan {
 public:
  RegionScan(const std::vector<Color>& px, int32_t width, const ColourRuns& runs, CellGrid& grid)
      : px_(px),
        width_(width),
        runs_(runs),
        grid_(grid),
        regions_(size_t(runs.count())),
        parent_(size_t(runs.count())) {}

  void scan() {
    for (size_t row = 0; row + 1 < runs_.rowBegin.size(); ++row) scanRow(static_cast<int32_t>(row));
  }

  // The surviving regions are listed, the n-th taking slot n + 1 (slot 0 is Empty), and every
  // cell names the slot of its region (`slotOfCell` holds each cell's run until then). A run's
  // parent is an earlier run, so in run order the parent's slot is known already: no walk up to
  // the root, and no branch on whether the run was absorbed, which was as good as random.
  void assignSlots() {
    UninitialisedVector<int32_t> slotOfRun(size_t(runs_.count()));
    survivors_.resize(size_t(runs_.count()));
    size_t survivors = 0;
    for (int32_t k = 0; k < runs_.count(); ++k) {
      const int32_t parent = parent_[size_t(k)];
      slotOfRun[size_t(k)] = static_cast<int32_t>(survivors) + 1;  // read back if it survives
      slotOfRun[size_t(k)] = slotOfRun[size_t(parent)];
      survivors_[survivors] = k;
      survivors += parent == k ? 1 : 0;
    }
    survivors_.resize(survivors);
    for (int32_t& cell : grid_.slotOfCell) cell = slotOfRun[size_t(cell)];
  }

  // The first runs of the surviving regions, in order of their slots.
  const UninitialisedVector<int32_t>& survivors() const { return survivors_; }
  // Indexed by run: the region whose first run it is (count 0 when the run was absorbed).
  const UninitialisedVector<Region>& regions() const { return regions_; }

 private:
  void scanRow(int32_t row) {
    const int32_t first = row * width_, last = first + width_;
    const int32_t end = runs_.rowBegin[size_t(row) + 1];
    int32_t above = row > 0 ? runs_.rowBegin[size_t(row) - 1] : -1;
    for (int32_t k = runs_.rowBegin[size_t(row)]; k < end; ++k) {
      const int32_t from = runs_.start[size_t(k)],
                    to = k + 1 < end ? runs_.start[size_t(k + 1)] : last;
      regions_[size_t(k)] = Region{from, from, 0};
      parent_[size_t(k)] = k;
      int32_t region = k, pending = from;  // cells from `pending` on are not appended yet
      while (above >= 0) {
        const int32_t aboveFrom = runs_.start[size_t(above)] + width_;
        const int32_t aboveTo = above + 1 < runs_.rowBegin[size_t(row)]
                                    ? runs_.start[size_t(above + 1)] + width_
                                    : last;
        const int32_t meet =
            firstMeetingCell(k, above, std::max(from, aboveFrom), std::min(to, aboveTo));
        if (meet >= 0) {
          const int32_t other = regionOf(above);
          if (other != region) {
            append(region, pending, meet + 1);
            pending = meet + 1;
            region = merge(region, other);
          }
        }
        if (aboveTo > to) break;  // it reaches under the next run
        ++above;
        if (aboveTo == to) break;
      }
      append(region, pending, to);
    }
  }

  // The first cell of [lo, hi) whose colour equals the colour above it, or -1.
  int32_t firstMeetingCell(int32_t run, int32_t above, int32_t lo, int32_t hi) const {
    if (runs_.byClass)
      return runs_.colourClass[size_t(run)] == runs_.colourClass[size_t(above)] ? lo : -1;
    for (int32_t c = lo; c < hi; ++c)
      if (colorsEqual(px_[size_t(c)], px_[size_t(c - width_)])) return c;
    return -1;
  }

  int32_t regionOf(int32_t run) {
    while (parent_[size_t(run)] != run) {
      parent_[size_t(run)] = parent_[size_t(parent_[size_t(run)])];
      run = parent_[size_t(run)];
    }
    return run;
  }

  // Appends the cells [from, to) of a row to the region's list; the grid links every cell to the
  // next one until told otherwise.
  void append(int32_t region, int32_t from, int32_t to) {
    if (from == to) return;
    Region& g = regions_[size_t(region)];
    if (g.count > 0) grid_.nextCell[size_t(g.tail)] = from;
    g.tail = to - 1;
    g.count += to - from;
  }

  // The absorbed cells follow the survivor's own.
  int32_t merge(int32_t one, int32_t two) {
    const int32_t survivor = regions_[size_t(one)].head < regions_[size_t(two)].head ? one : two;
    const int32_t absorbed = survivor == one ? two : one;
    Region& s = regions_[size_t(survivor)];
    Region& a = regions_[size_t(absorbed)];
    grid_.nextCell[size_t(s.tail)] = a.head;
    s.tail = a.tail;
    s.count += a.count;
    a.count = 0;
    parent_[size_t(absorbed)] = survivor;
    return survivor;
  }

  const std::vector<Color>& px_;
  const int32_t width_;
  const ColourRuns& runs_;
  CellGrid& grid_;
  // Both written for each run as the scan reaches it.
  UninitialisedVector<Region> regions_;
  // Per run: itself while its region lives, else an earlier run (the survivor's first run comes
  // first).
  UninitialisedVector<int32_t> parent_;
  UninitialisedVector<int32_t> survivors_;
};

}  // namespace

void RegionBuilder::build(const std::vector<Color>& px, std::vector<ColoringGroup*>& groups) {
  CellGrid& grid = grid_;
  const int32_t width = grid.width();
  const ColourRuns runs = findColourRuns(px, width, grid.height(), grid.slotOfCell);
  linkInOrder(grid.nextCell);
  RegionScan scan(px, width, runs, grid);
  scan.scan();
  scan.assignSlots();

  // One L*a*b* colour object per distinct colour: a region's colour is never written through it.
  std::unordered_map<int32_t, ColorLabRef> labOfArgb;
  std::vector<ColorLabRef> labOfClass(runs.byClass ? size_t(kMaxColourClasses) : 0);
  auto labOf = [&](int32_t run, const Color& color) -> const ColorLabRef& {
    if (runs.byClass) {
      ColorLabRef& lab = labOfClass[size_t(runs.colourClass[size_t(run)])];
      if (lab) return lab;
    }
    const int32_t argb = tavo::base::ExtColor::toIntARGB(color);
    ColorLabRef& lab = labOfArgb[argb];
    if (!lab) lab = std::make_shared<ColorLAB>(ColorLAB::rgb2lab(argb));
    if (runs.byClass) labOfClass[size_t(runs.colourClass[size_t(run)])] = lab;
    return lab;
  };
  // Runs that get absorbed never become region objects: only the survivors do, in creation order.
  const auto& survivors = scan.survivors();
  grid.slotGroup.resize(survivors.size() + 1);
  store_.reserve(survivors.size());
  groups.reserve(groups.size() + survivors.size());
  for (size_t n = 0; n < survivors.size(); ++n) {
    const int32_t k = survivors[n];
    const Region& region = scan.regions()[size_t(k)];
    // By class, the colour comes from the class table: a region's first cell can lie anywhere
    // in the picture, and reading it missed the cache for nearly every region.
    const Color& color = runs.byClass ? runs.classColour[size_t(runs.colourClass[size_t(k)])]
                                      : px[size_t(region.head)];
    ColoringGroup& g = store_.emplace(color, labOf(k, color));
    g.grid_ = &grid;
    g.head_ = region.head;
    g.tail_ = region.tail;
    g.count_ = region.count;
    g.slot_ = static_cast<int32_t>(n) + 1;
    grid.nextCell[size_t(region.tail)] = CellGrid::kEnd;
    grid.slotGroup[n + 1] = &g;
    appendReserved(groups, &g);
  }
}

}  // namespace tavo::game::coloring::quorvel
