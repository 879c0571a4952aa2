// The outline vertex of a region: the regions around its corner, and the rules by which thinning
// keeps or drops it.
#include <fmt/format.h>

#include <algorithm>

#include "coloring/coloring.hpp"

namespace tavo::game::coloring::quorvel {

ColoringPoint::ColoringPoint(Coloring& page, float px, float py)
    : _2DPoint(px, py), coloring(&page) {
  const int32_t width = page.getBitmap().width, height = page.getBitmap().height;
  const Coloring::PixelGroups pxsGroup = page.GetPxsGroup();
  const int64_t count = int64_t(pxsGroup.size());
  // Corners run from 0 to the picture's size; anything else touches no cell.
  if (!(px >= 0.0f && py >= 0.0f && px <= float(width) && py <= float(height))) return;
  const auto col = int32_t(px), row = int32_t(py);
  const auto take = [&](int32_t c, int32_t r) {
    const int64_t index = int64_t(r) * width + c;
    if (index >= 0 && index < count) groups.Add(pxsGroup[size_t(index)]);
  };
  for (const int32_t r : {row - 1, row}) {
    if (col - 1 >= 0) take(col - 1, r);
    if (col < width) take(col, r);
  }
}

bool ColoringPoint::IsCanRemove() const {
  if (saved || groups.size() != 2) return false;
  const auto width = float(coloring->getBitmap().width),
             height = float(coloring->getBitmap().height);
  if (x == 0.0f || x == width || y == 0.0f || y == height) return false;
  for (const ColoringGroup* group : groups) {
    const std::vector<ColoringPoint>& outline = group->points;
    if (outline.size() < 4) return false;
    const bool savedTwin =
        std::any_of(outline.begin(), outline.end(),
                    [this](const ColoringPoint& p) { return p.saved && p.x == x && p.y == y; });
    if (savedTwin) return false;
  }
  return true;
}

void ColoringPoint::Remove() {
  // This vertex is itself an element of one of the lists, so work from copies.
  const float px = x, py = y;
  const GroupList around = groups;
  for (ColoringGroup* group : around) {
    std::vector<ColoringPoint>& outline = group->points;
    const auto twin = std::find_if(outline.begin(), outline.end(),
                                   [&](const ColoringPoint& p) { return p.x == px && p.y == py; });
    if (twin != outline.end()) outline.erase(twin);
  }
}

std::string ColoringPoint::ToString() const {
  return fmt::format("ColoringPoint{{{:.2f}:{:.2f}; groups:{}}}", x, y, groups.size());
}

}  // namespace tavo::game::coloring::quorvel
