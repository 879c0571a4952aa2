// Region segmentation: 4-connected regions of equal colour, small regions merged into their most
// similar neighbour, equal-coloured neighbours joined.
#include <fmt/format.h>

#include <span>
#include <stdexcept>
#include <unordered_map>

#include "coloring/coloring.hpp"
#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "support/exceptions.hpp"
#include "support/ext_color.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;
using tavo::base::colorsEqual;
using tavo::base::color::ColorLAB;
using tavo::base::color::IDeltaE;

namespace {

// A region under construction: its cell list in the grid and the slot its cells name.
struct Run {
  int32_t head;
  int32_t tail;
  int32_t count;
  int32_t slot;
};

void relabel(CellGrid& grid, int32_t head, int32_t count, int32_t slot) {
  for (int32_t c = head, left = count; left > 0; --left) {
    grid.slotOfCell[size_t(c)] = slot;
    c = grid.nextCell[size_t(c)];
  }
}

}  // namespace

// Makes the same regions, cell lists and region order as building a region per run of equal
// colour in a row and merging it with the region above wherever the colours meet (the survivor
// being the region whose first cell comes first). Runs that get absorbed never become region
// objects: only the survivors do, at the end.
void Coloring::CreateGroups() {
  if (grid_) throw std::logic_error("the page has its regions already");
  pxs = bitmap.pixels;
  const std::vector<Color>& px = *pxs;
  const int32_t width = bitmap.width;
  if (width < 0 || bitmap.height < 0 || px.size() != size_t(width) * size_t(bitmap.height))
    throw std::invalid_argument(
        fmt::format("a picture of {}x{} cannot hold {} pixels", width, bitmap.height, px.size()));
  grid_ = std::make_unique<CellGrid>(width, bitmap.height);
  CellGrid& grid = *grid_;
  const int32_t n = grid.size();

  std::vector<Run> runs;
  std::vector<int32_t> runOfSlot{-1};  // slot 0 is Empty
  runs.reserve(size_t(n) / 8 + 16);
  runOfSlot.reserve(size_t(n) / 8 + 16);
  // Joins two runs; the one whose first cell comes first survives and the absorbed cells follow
  // its own. The smaller side is relabelled, swapping slots when that is the survivor.
  auto merge = [&](int32_t one, int32_t two) {
    const int32_t survivor = runs[size_t(one)].head < runs[size_t(two)].head ? one : two;
    const int32_t absorbed = survivor == one ? two : one;
    Run& s = runs[size_t(survivor)];
    Run& a = runs[size_t(absorbed)];
    if (a.count <= s.count) {
      relabel(grid, a.head, a.count, s.slot);
    } else {
      relabel(grid, s.head, s.count, a.slot);
      std::swap(s.slot, a.slot);
      runOfSlot[size_t(s.slot)] = survivor;
      runOfSlot[size_t(a.slot)] = absorbed;
    }
    grid.nextCell[size_t(s.tail)] = a.head;
    s.tail = a.tail;
    s.count += a.count;
    a.count = 0;  // absorbed
    return survivor;
  };

  // The region of the cell just placed, kept in locals and written back to its run record only
  // when a merge needs it.
  int32_t current = -1;
  Run cur{};
  for (int32_t row = 0, i = 0; row < bitmap.height; ++row) {
    for (int32_t col = 0; col < width; ++col, ++i) {
      if (col > 0 && colorsEqual(px[size_t(i)], px[size_t(i - 1)])) {
        grid.nextCell[size_t(cur.tail)] = i;
      } else {
        if (current >= 0) runs[size_t(current)] = cur;
        current = static_cast<int32_t>(runs.size());
        cur = Run{i, i, 0, static_cast<int32_t>(runOfSlot.size())};
        runs.push_back(cur);
        runOfSlot.push_back(current);
      }
      grid.slotOfCell[size_t(i)] = cur.slot;
      cur.tail = i;
      ++cur.count;
      // A cell above in the same region needs no look at its colour: the merge would be a no-op.
      const int32_t up = i - width;
      if (up >= 0 && grid.slotOfCell[size_t(up)] != cur.slot && colorsEqual(px[size_t(i)], px[size_t(up)])) {
        runs[size_t(current)] = cur;
        current = merge(current, runOfSlot[size_t(grid.slotOfCell[size_t(up)])]);
        cur = runs[size_t(current)];
      }
    }
  }
  if (current >= 0) runs[size_t(current)] = cur;

  // One L*a*b* colour object per distinct colour: a region's colour is never written through it.
  std::unordered_map<int32_t, ColorLabRef> labOf;
  grid.slotGroup.assign(runOfSlot.size(), &ColoringGroup::Empty);
  // A region's first cell can lie anywhere in the picture: its colour is fetched a few regions
  // ahead.
  constexpr size_t kAhead = 16;
  for (size_t r = 0; r < runs.size(); ++r) {
    if (r + kAhead < runs.size()) __builtin_prefetch(&px[size_t(runs[r + kAhead].head)]);
    const Run& run = runs[r];
    if (run.count == 0) continue;
    const Color& color = px[size_t(run.head)];
    const int32_t argb = tavo::base::ExtColor::toIntARGB(color);
    ColorLabRef& lab = labOf[argb];
    if (!lab) lab = std::make_shared<ColorLAB>(ColorLAB::rgb2lab(argb));
    ColoringGroup& g = ownedGroups_.emplace_back(color, lab);
    g.grid_ = &grid;
    g.head_ = run.head;
    g.tail_ = run.tail;
    g.count_ = run.count;
    g.slot_ = run.slot;
    grid.slotGroup[size_t(run.slot)] = &g;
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
  const bool oneFirst = groupOne->getPixels().front().getIndex() < groupTwo->getPixels().front().getIndex();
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

void Coloring::JoinGroup() {
  if (grid_) {
    const CellGrid& grid = *grid_;
    const int32_t width = grid.width(), n = grid.size();
    // Cells of one slot are one region, so only slot changes need a look.
    auto consider = [this, &grid](int32_t i, int32_t j) {
      if (grid.slotOfCell[size_t(i)] == grid.slotOfCell[size_t(j)]) return;
      ColoringGroup* mine = grid.groupOf(i);
      ColoringGroup* theirs = grid.groupOf(j);
      if (colorsEqual(mine->colorRgb, theirs->colorRgb)) JoinGroup(mine, theirs);
    };
    for (int32_t i = 0, col = 0; i < n; ++i, col = col + 1 == width ? 0 : col + 1) {
      if (col > 0) consider(i, i - 1);
      if (i >= width) consider(i, i - width);
    }
  }
  UpdateGroups();
}

Coloring::ColoringGroupDistance Coloring::findGroupMinDistance(ColoringGroup* group, IDeltaE& deltaE) {
  ColoringGroupDistance valCurr{group, 999999.0f};
  for (const ColoringPixel p : group->getPixels()) {
    minDistance(p, p.getPixelL(), valCurr, deltaE);
    minDistance(p, p.getPixelT(), valCurr, deltaE);
    minDistance(p, p.getPixelR(), valCurr, deltaE);
    minDistance(p, p.getPixelB(), valCurr, deltaE);
  }
  return valCurr;
}

void Coloring::minDistance(const ColoringPixel& p, const ColoringPixel& pN, ColoringGroupDistance& valCurr,
                           IDeltaE& deltaE) {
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

// findGroupMinDistance read straight from the grid. A neighbour in the best region found so far
// is passed over: its distance is the one already found, which does not replace it.
Coloring::ColoringGroupDistance Coloring::nearestNeighbour(const ColoringGroup& group, IDeltaE& deltaE) const {
  const CellGrid& grid = *grid_;
  const int32_t width = grid.width(), height = grid.height();
  const int32_t own = group.slot_;
  const std::span<const float> ownLab = group.colorLab->vec;
  int32_t bestSlot = own;
  ColoringGroupDistance best{const_cast<ColoringGroup*>(&group), 999999.0f};
  auto consider = [&](int32_t j) {
    const int32_t slot = grid.slotOfCell[size_t(j)];
    if (slot == own || slot == bestSlot) return;
    ColoringGroup* other = grid.slotGroup[size_t(slot)];
    const float d = deltaE.distance(ownLab, other->colorLab->vec);
    if (d < best.distance) {
      best = {other, d};
      bestSlot = slot;
    }
  };
  for (int32_t c = group.head_, left = group.count_; left > 0; --left, c = grid.nextCell[size_t(c)]) {
    const int32_t col = c % width, row = c / width;
    if (col > 0) consider(c - 1);
    if (row > 0) consider(c - width);
    if (col + 1 < width) consider(c + 1);
    if (row + 1 < height) consider(c + width);
  }
  return best;
}

void Coloring::CleanGroupMini(int32_t count, float distance, IDeltaE& deltaE) {
  for (size_t k = 0; k < groups.size(); ++k) {
    ColoringGroup* g = groups[k];
    if (g->isDelete || g->getArea() > count) continue;
    const ColoringGroupDistance m = nearestNeighbour(*g, deltaE);
    if (m.group == g || (distance != -1.0f && !(m.distance < distance))) continue;
    g->colorRgb = m.group->colorRgb;
    g->colorLab = m.group->colorLab;
    JoinGroup(g, m.group);
    --k;  // the same position again: the grown region, or the one that absorbed it
  }
  UpdateGroups();
}

}  // namespace tavo::game::coloring::quorvel
