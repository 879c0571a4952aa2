/*
 * Splits a picture into 4-connected regions of equal colour in one row-by-row scan, then can fold
 * small regions into their closest-coloured neighbour and merge touching regions whose colours
 * have become equal. CreateGroups has to run first, and once, because it makes the cells and links
 * that the later stages walk. Each cell's region is recorded both in the cell and in pxsGroup, and
 * a merge updates the two together. An absorbed region is only marked deleted until the stage ends
 * and the list is swept.
 */
#pragma once
// The region segmentation written the plain way: one cell object per pixel with eight links, one
// object per region, cell lists copied on every merge. The page's compact form must give exactly
// what this gives.
#include <array>
#include <memory>
#include <vector>

#include "quant/color_space.hpp"
#include "quant/delta_e.hpp"
#include "support/color.hpp"
#include "support/ext_color.hpp"

namespace quorvel::testing {

struct PlainGroup;

struct PlainPixel {
  int index = -1, col = 0, row = 0;
  PlainGroup* group = nullptr;  // null = the outside placeholder's region
  // A link stays null where the neighbour would lie outside the picture.
  PlainPixel *L = nullptr, *LT = nullptr, *T = nullptr, *RT = nullptr, *R = nullptr, *RB = nullptr,
             *B = nullptr, *LB = nullptr;
};

// pixels[0] is the region's smallest index, though the rest may be out of order. Cells arrive in
// rising order, and a merge appends to the list with the lower front.
struct PlainGroup {
  tavo::base::Color color;
  std::shared_ptr<tavo::base::color::ColorLAB> lab;
  bool deleted = false;
  std::vector<PlainPixel*> pixels;
};

class PlainSegmentation {
 public:
  PlainSegmentation(int width, int height, std::vector<tavo::base::Color> pixels)
      : width(width), height(height), pxs(std::move(pixels)) {}

  void CreateGroups() {
    const int n = static_cast<int>(pxs.size());
    // Cells are allocated one by one, so the raw pointers in links and regions stay valid while
    // the vector grows.
    for (int i = 0; i < n; ++i) cells.push_back(std::make_unique<PlainPixel>(PlainPixel{i, i % width, i / width}));
    pxsGroup.assign(size_t(n), nullptr);
    for (int i = 0; i < n; ++i) {
      const int col = i % width;
      PlainPixel* cell = cells[size_t(i)].get();
      // The column test stops a run at the row's end: the last cell of one row and the first of
      // the next are adjacent only in index.
      if (i > 0 && col > 0 && tavo::base::colorsEqual(pxs[size_t(i)], pxs[size_t(i - 1)])) {
        addPixel(pxsGroup[size_t(i - 1)], cell);
        pxsGroup[size_t(i)] = pxsGroup[size_t(i - 1)];
      } else {
        PlainGroup* g = newGroup(pxs[size_t(i)]);
        addPixel(g, cell);
        pxsGroup[size_t(i)] = g;
        groups.push_back(g);
      }
      const int up = i - width;
      if (col > 0) {
        cell->L = cells[size_t(i - 1)].get();
        cells[size_t(i - 1)]->R = cell;
        if (up - 1 >= 0) {
          cell->LT = cells[size_t(up - 1)].get();
          cells[size_t(up - 1)]->RB = cell;
        }
      }
      if (up >= 0) {
        // This joins branches that began as separate regions. With rows "aba" and "aaa", cell 5
        // already belongs to the region of cell 0 and now pulls in cell 2, giving the list 0, 3,
        // 4, 5, 2.
        if (tavo::base::colorsEqual(pxs[size_t(i)], pxs[size_t(up)])) JoinGroup(pxsGroup[size_t(i)], pxsGroup[size_t(up)]);
        cell->T = cells[size_t(up)].get();
        cells[size_t(up)]->B = cell;
      }
      // The column test also guards the first row: at width 4, cell 3 gives up + 1 = 0, but it has
      // no row above.
      if (up + 1 >= 0 && col < width - 1) {
        cell->RT = cells[size_t(up + 1)].get();
        cells[size_t(up + 1)]->LB = cell;
      }
    }
    UpdateGroups();
  }

  // The survivor keeps its own colour and lab, so a caller joining regions of different colours
  // must make them equal first.
  PlainGroup* JoinGroup(PlainGroup* one, PlainGroup* two) {
    if (one == two) return one;
    PlainGroup* survivor = one->pixels[0]->index < two->pixels[0]->index ? one : two;
    PlainGroup* absorbed = survivor == one ? two : one;
    for (PlainPixel* p : absorbed->pixels) {
      pxsGroup[size_t(p->index)] = survivor;
      p->group = survivor;
    }
    survivor->pixels.insert(survivor->pixels.end(), absorbed->pixels.begin(), absorbed->pixels.end());
    absorbed->deleted = true;
    return survivor;
  }

  // Regions of at most count cells are merged; a distance of -1 accepts any best neighbour,
  // otherwise it must be strictly closer than distance.
  void CleanGroupMini(int count, float distance, tavo::base::color::IDeltaE& deltaE) {
    for (int k = 0; k < static_cast<int>(groups.size()); ++k) {
      PlainGroup* g = groups[size_t(k)];
      if (g->deleted || static_cast<int>(g->pixels.size()) > count) continue;
      PlainGroup* best = g;
      float bestDistance = 999999.0f;
      for (PlainPixel* p : g->pixels) {
        for (PlainPixel* pN : {p->L, p->T, p->R, p->B}) {
          if (pN == nullptr || pN->group == p->group) continue;
          const float d = deltaE.distance(p->group->lab->vec, pN->group->lab->vec);
          // Strictly less, so on a tie the neighbour met first wins, which makes the result depend
          // on cell order and on the order left, top, right, bottom.
          if (d < bestDistance) {
            bestDistance = d;
            best = pN->group;
          }
        }
      }
      if (best == g || (distance != -1.0f && !(bestDistance < distance))) continue;
      // Recolour before joining, because g itself survives when its first cell comes earlier.
      g->color = best->color;
      g->lab = best->lab;
      JoinGroup(g, best);
      // Visits the same slot again: a survivor that is still small, say 5 + 6 = 11 cells against
      // 14, merges once more, while an absorbed one is skipped as deleted. Each repeat follows a
      // merge, so the loop ends.
      --k;
    }
    UpdateGroups();
  }

  // Left and top links cover every adjacent pair. The regions are read afresh from the cells at
  // each step, since an earlier join may have changed them.
  void JoinGroup() {
    for (auto& cell : cells)
      for (PlainPixel* pN : {cell->L, cell->T})
        if (pN != nullptr && pN->group != cell->group && tavo::base::colorsEqual(pN->group->color, cell->group->color))
          JoinGroup(cell->group, pN->group);
    UpdateGroups();
  }

  // Erasing keeps the remaining regions in creation order, so they can be compared by position.
  void UpdateGroups() { std::erase_if(groups, [](const PlainGroup* g) { return g->deleted; }); }

  int width, height;
  std::vector<tavo::base::Color> pxs;
  std::vector<std::unique_ptr<PlainPixel>> cells;
  std::vector<PlainGroup*> pxsGroup;
  std::vector<PlainGroup*> groups;

 private:
  PlainGroup* newGroup(const tavo::base::Color& color) {
    auto g = std::make_unique<PlainGroup>();
    g->color = color;
    // Lab is computed from the packed integer colour, not from the float components.
    g->lab = std::make_shared<tavo::base::color::ColorLAB>(
        tavo::base::color::ColorLAB::rgb2lab(tavo::base::ExtColor::toIntARGB(color)));
    owned.push_back(std::move(g));
    return owned.back().get();
  }
  static void addPixel(PlainGroup* g, PlainPixel* p) {
    p->group = g;
    g->pixels.push_back(p);
  }

  // Holds absorbed regions too, so pointers to them in groups stay valid until the sweep.
  std::vector<std::unique_ptr<PlainGroup>> owned;
};

}  // namespace quorvel::testing
