// Region segmentation: 4-connected regions of equal colour, small regions merged into their most
// similar neighbour, equal-coloured neighbours joined.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "coloring/coloring.hpp"
#include "coloring/colour_runs.hpp"
#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "quant/metric_dispatch.hpp"
#include "support/exceptions.hpp"
#include "support/ext_color.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;
using tavo::base::colorsEqual;
using tavo::base::color::ColorLAB;
using tavo::base::color::IDeltaE;
using tavo::base::color::UninitialisedVector;

namespace {

// Four cells' values, compared lane by lane (a true lane is all ones).
constexpr int32_t kLanes = 4;
using Lanes = int32_t __attribute__((vector_size(kLanes * sizeof(int32_t))));

Lanes lanesAt(const int32_t* values) {
  Lanes lanes;
  std::memcpy(&lanes, values, sizeof lanes);
  return lanes;
}

// Links every cell to the next one, four lanes at a time (a plain loop stays scalar at -O2).
void linkInOrder(CellGrid::CellArray& next) {
  size_t i = 0;
  for (Lanes lanes{1, 2, 3, 4}; i + kLanes <= next.size(); i += kLanes, lanes += kLanes)
    std::memcpy(&next[i], &lanes, sizeof lanes);
  for (; i < next.size(); ++i) next[i] = static_cast<int32_t>(i + 1);
}

void relabel(CellGrid& grid, int32_t head, int32_t count, int32_t slot) {
  for (int32_t c = head, left = count; left > 0; --left) {
    grid.slotOfCell[size_t(c)] = slot;
    c = grid.nextCell[size_t(c)];
  }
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

// Runs that get absorbed never become region objects: only the survivors do, in creation order.
void Coloring::CreateGroups() {
  if (grid_) throw std::logic_error("the page has its regions already");
  pxs = bitmap.pixels;
  const std::vector<Color>& px = *pxs;
  const int32_t width = bitmap.width;
  if (width < 0 || bitmap.height < 0 || px.size() != size_t(width) * size_t(bitmap.height))
    throw std::invalid_argument(
        fmt::format("a picture of {}x{} cannot hold {} pixels", width, bitmap.height, px.size()));
  grid_ = std::make_unique<CellGrid>(width, bitmap.height, CellGrid::Unwritten{});
  CellGrid& grid = *grid_;

  const ColourRuns runs = findColourRuns(px, width, bitmap.height, grid.slotOfCell);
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
  const auto& survivors = scan.survivors();
  grid.slotGroup.resize(survivors.size() + 1);
  ownedGroups_.reserve(survivors.size());
  groups.reserve(groups.size() + survivors.size());
  for (size_t n = 0; n < survivors.size(); ++n) {
    const int32_t k = survivors[n];
    const Region& region = scan.regions()[size_t(k)];
    // By class, the colour comes from the class table: a region's first cell can lie anywhere
    // in the picture, and reading it missed the cache for nearly every region.
    const Color& color = runs.byClass ? runs.classColour[size_t(runs.colourClass[size_t(k)])]
                                      : px[size_t(region.head)];
    ColoringGroup& g = ownedGroups_.emplace(color, labOf(k, color));
    g.grid_ = &grid;
    g.head_ = region.head;
    g.tail_ = region.tail;
    g.count_ = region.count;
    g.slot_ = static_cast<int32_t>(n) + 1;
    grid.nextCell[size_t(region.tail)] = CellGrid::kEnd;
    grid.slotGroup[n + 1] = &g;
    groups.push_back(&g);
  }
  UpdateGroups();
}

void Coloring::JoinGroup(int32_t idxCurr, int32_t idxPrev) {
  if (!grid_) throw std::logic_error("the page has no regions yet");
  if (colorsEqual(pxs->at(size_t(idxCurr)), pxs->at(size_t(idxPrev))))
    JoinGroup(grid_->groupOf(idxCurr), grid_->groupOf(idxPrev));
}

void Coloring::moveCells(ColoringGroup& survivor, ColoringGroup& absorbed) {
  CellGrid& grid = *grid_;
  if (absorbed.count_ <= survivor.count_) {
    relabel(grid, absorbed.head_, absorbed.count_, survivor.slot_);
    return;
  }
  relabel(grid, survivor.head_, survivor.count_, absorbed.slot_);
  std::swap(survivor.slot_, absorbed.slot_);
  grid.slotGroup[size_t(survivor.slot_)] = &survivor;
  grid.slotGroup[size_t(absorbed.slot_)] = &absorbed;
}

ColoringGroup* Coloring::JoinGroup(ColoringGroup* groupOne, ColoringGroup* groupTwo) {
  if (groupOne == groupTwo) return groupOne;
  const bool oneFirst =
      groupOne->getPixels().front().getIndex() < groupTwo->getPixels().front().getIndex();
  ColoringGroup* survivor = oneFirst ? groupOne : groupTwo;
  ColoringGroup* absorbed = oneFirst ? groupTwo : groupOne;
  if (survivor->grid_ != grid_.get() || absorbed->grid_ != grid_.get())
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
UninitialisedVector<int32_t> Coloring::colourClassOfCells() const {
  const CellGrid& grid = *grid_;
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

void Coloring::JoinGroup() {
  if (grid_) {
    const CellGrid& grid = *grid_;
    const int32_t width = grid.width(), height = grid.height();
    const int32_t* slot = grid.slotOfCell.data();
    // A merge joins regions of one class, so a cell keeps its class.
    const UninitialisedVector<int32_t> classOfCell = colourClassOfCells();
    const int32_t* colourClass = classOfCell.data();
    // Cells of one slot are one region, and regions of different classes never have equal colours.
    auto mayJoin = [slot, colourClass](int32_t i, int32_t j) {
      return (slot[i] != slot[j]) & (colourClass[i] == colourClass[j]);
    };
    auto consider = [&](int32_t i, int32_t j) {
      if (!mayJoin(i, j)) return;
      ColoringGroup* mine = grid.groupOf(i);
      ColoringGroup* theirs = grid.groupOf(j);
      if (colorsEqual(mine->colorRgb, theirs->colorRgb)) JoinGroup(mine, theirs);
    };
    // Pairs that may join are rare (about one in 500), while slot changes are too frequent for a
    // branch to predict: a block of cells is first tested as a whole, four lanes at a time.
    constexpr int32_t kBlock = 8;
    auto anyMayJoin = [slot, colourClass, width](int32_t i) {
      Lanes any{};
      for (int32_t k = i; k < i + kBlock; k += kLanes) {
        const Lanes own = lanesAt(slot + k), ownClass = lanesAt(colourClass + k);
        for (const int32_t d : {1, width})
          any |= (own != lanesAt(slot + k - d)) & (ownClass == lanesAt(colourClass + k - d));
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
  UpdateGroups();
}

Coloring::ColoringGroupDistance Coloring::findGroupMinDistance(ColoringGroup* group,
                                                               IDeltaE& deltaE) {
  ColoringGroupDistance valCurr{group, 999999.0f};
  for (const ColoringPixel p : group->getPixels()) {
    minDistance(p, p.getPixelL(), valCurr, deltaE);
    minDistance(p, p.getPixelT(), valCurr, deltaE);
    minDistance(p, p.getPixelR(), valCurr, deltaE);
    minDistance(p, p.getPixelB(), valCurr, deltaE);
  }
  return valCurr;
}

void Coloring::minDistance(const ColoringPixel& p, const ColoringPixel& pN,
                           ColoringGroupDistance& valCurr, IDeltaE& deltaE) {
  if (pN.getIndex() < 0) return;
  ColoringGroup* own = p.getGroup();
  ColoringGroup* other = pN.getGroup();
  if (other == own) return;
  const float d = deltaE.distance(own->colorLab->vec, other->colorLab->vec);
  if (d < valCurr.distance) {
    valCurr.distance = d;
    valCurr.group = other;
  }
}

template <class Distance>
Coloring::ColoringGroupDistance Coloring::nearestNeighbourBy(const ColoringGroup& group,
                                                             Distance distance) const {
  const CellGrid& grid = *grid_;
  const int32_t width = grid.width(), height = grid.height();
  const int32_t own = group.slot_;
  const std::span<const float> ownLab = group.colorLab->vec;
  int32_t bestSlot = own;
  float bestDistance = 999999.0f;
  // The slots of the neighbours in other regions, in search order, gathered without a branch:
  // about half the neighbours of a small region are its own cells, too many to predict.
  std::array<int32_t, 64> others;
  size_t count = 0;
  auto gather = [&](int32_t j) {
    const int32_t slot = grid.slotOfCell[size_t(j)];
    others[count] = slot;
    count += slot != own ? 1 : 0;
  };
  // Also without a branch: whether a neighbour is nearer than the best so far is as good as
  // random, and skipping a second neighbour in the best region mispredicted as often.
  auto weigh = [&] {
    for (size_t k = 0; k < count; ++k) {
      const int32_t slot = others[k];
      const float d = distance(ownLab, grid.slotGroup[size_t(slot)]->colorLab->vec);
      const bool nearer = d < bestDistance;
      bestDistance = nearer ? d : bestDistance;
      bestSlot = nearer ? slot : bestSlot;
    }
    count = 0;
  };
  for (int32_t c = group.head_, left = group.count_; left > 0;
       --left, c = grid.nextCell[size_t(c)]) {
    const int32_t row = grid.rowOf(c), col = c - row * width;
    if (col > 0) gather(c - 1);
    if (row > 0) gather(c - width);
    if (col + 1 < width) gather(c + 1);
    if (row + 1 < height) gather(c + width);
    if (count + 4 > others.size()) weigh();
  }
  weigh();
  return {bestSlot == own ? const_cast<ColoringGroup*>(&group) : grid.slotGroup[size_t(bestSlot)],
          bestDistance};
}

void Coloring::CleanGroupMini(int32_t count, float distance, IDeltaE& deltaE) {
  // The CIE 1976 metrics inline: the clean-up weighs tens of thousands of neighbours.
  tavo::base::color::withDistance(deltaE, [&](auto metric) {
    const auto regionDistance = [&](std::span<const float> p, std::span<const float> q) {
      if (p.size() < 3 || q.size() < 3) return deltaE.distance(p, q);  // throws, as it should
      return metric(tavo::base::color::Vec3{p[0], p[1], p[2]},
                    tavo::base::color::Vec3{q[0], q[1], q[2]});
    };
    for (size_t k = 0; k < groups.size(); ++k) {
      ColoringGroup* g = groups[k];
      if (g->isDelete || g->getArea() > count) continue;
      const ColoringGroupDistance m = nearestNeighbourBy(*g, regionDistance);
      if (m.group == g || (distance != -1.0f && !(m.distance < distance))) continue;
      g->colorRgb = m.group->colorRgb;
      g->colorLab = m.group->colorLab;
      JoinGroup(g, m.group);
      --k;  // the same position again: the grown region, or the one that absorbed it
    }
  });
  UpdateGroups();
}

}  // namespace tavo::game::coloring::quorvel
