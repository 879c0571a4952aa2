/*
 * Keeps a region's cells as a linked list threaded through the page's shared CellGrid: the region
 * holds only the head, tail and count, while links and region slots lie in the grid's arrays.
 * addPixel and join extend the list at its tail, and PixelList walks it from the head. The outline
 * is separate, and the first GetPointsSample freezes a copy of its coordinates, so the vertices
 * must be final by then.
 */
#include "coloring/coloring_group.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "quant/color_space.hpp"
#include "support/ext_color.hpp"

namespace tavo::game::coloring::quorvel {

using tavo::base::Color;
using tavo::base::color::ColorLAB;

// Black is L*a*b* (0, 0, 0) exactly, so the placeholder needs no conversion at start-up.
ColoringGroup ColoringGroup::Empty(Color{0.0f, 0.0f, 0.0f, 0.0f},
                                   std::make_shared<ColorLAB>(0.0f, 0.0f, 0.0f));

ColoringPixel PixelList::operator[](size_t i) const {
  if (i >= size_t(count_)) throw std::out_of_range("region cell index out of range");
  int32_t index = head_;
  for (size_t k = 0; k < i; ++k) index = grid_->nextCell[size_t(index)];
  return grid_->cell(index);
}

ColoringGroup::ColoringGroup(const Color& color)
    : ColoringGroup(color, std::make_shared<ColorLAB>(
                               ColorLAB::rgb2lab(tavo::base::ExtColor::toIntARGB(color)))) {}

void ColoringGroup::Fill(bool userClick) {
  // Set first, so the listener already sees the region as filled. It is called on every Fill, even
  // a repeated one.
  isFill = true;
  if (onFillListener) onFillListener(userClick);
}

void ColoringGroup::addPixel(ColoringPixel pixel) {
  CellGrid* grid = pixel.grid_;
  if (grid == nullptr || pixel.index_ < 0)
    throw std::invalid_argument("a region takes only cells of a page");
  const int32_t index = pixel.index_;
  // slotFor ties a new region to this grid and throws for a region of another page, before any
  // link changes.
  grid->slotOfCell[size_t(index)] = grid->slotFor(this);
  if (tail_ != CellGrid::kEnd)
    grid->nextCell[size_t(tail_)] = index;
  else
    head_ = index;
  tail_ = index;
  grid->nextCell[size_t(index)] = CellGrid::kEnd;
  ++count_;
}

void ColoringGroup::addPoint(const ColoringPoint& point) {
  if (!points.empty() && points.back().x == point.x && points.back().y == point.y) return;
  points.push_back(point);
}

void ColoringGroup::join(ColoringGroup& group) {
  if (group.count_ > 0) {
    if (count_ == 0) {
      grid_ = group.grid_;
      head_ = group.head_;
    } else {
      // One link joins the lists whatever their length: for 4, 5 and 9, 10 it sets nextCell[5] =
      // 9.
      grid_->nextCell[size_t(tail_)] = group.head_;
    }
    tail_ = group.tail_;
    count_ += group.count_;
  }
  if (!group.pixelsBorder.empty())  // none while the regions are built: no call per merge
    pixelsBorder.insert(pixelsBorder.end(), group.pixelsBorder.begin(), group.pixelsBorder.end());
}

const std::vector<Vector2>& ColoringGroup::GetPointsSample() {
  if (!pointsSample) {
    pointsSample = std::make_unique<std::vector<Vector2>>();
    pointsSample->reserve(points.size());
    for (const ColoringPoint& p : points) pointsSample->push_back(Vector2{p.x, p.y});
  }
  return *pointsSample;
}

std::string ColoringGroup::ToString() const {
  return fmt::format(
      "ColoringGroup{{color:RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f}); pixels:{}; points:{}; "
      "pointsSample:{}}}",
      colorRgb.r, colorRgb.g, colorRgb.b, colorRgb.a, count_, points.size(),
      pointsSample ? pointsSample->size() : 0);
}

}  // namespace tavo::game::coloring::quorvel
