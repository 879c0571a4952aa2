#pragma once
// One fillable region of a page: its colour, its cells, its outline and its fill state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coloring/color_lab_ref.hpp"
#include "coloring/coloring_pixel.hpp"
#include "coloring/coloring_point.hpp"
#include "support/color.hpp"
#include "support/point_2d.hpp"

namespace tavo::game::coloring::quorvel {

// The cells of a region in list order, read from the page's cell grid. The first cell is the
// region's cell with the smallest index.
class PixelList {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ColoringPixel;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ColoringPixel;

    iterator() = default;
    iterator(CellGrid* grid, int32_t index, int32_t left)
        : grid_(grid), index_(index), left_(left) {}
    ColoringPixel operator*() const { return grid_->cell(index_); }
    iterator& operator++() {
      index_ = --left_ > 0 ? grid_->nextCell[size_t(index_)] : CellGrid::kEnd;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.left_ == b.left_; }

   private:
    CellGrid* grid_ = nullptr;
    int32_t index_ = CellGrid::kEnd;
    int32_t left_ = 0;
  };

  PixelList(CellGrid* grid, int32_t head, int32_t count)
      : grid_(grid), head_(head), count_(count) {}
  iterator begin() const { return count_ > 0 ? iterator(grid_, head_, count_) : end(); }
  iterator end() const { return {}; }
  size_t size() const { return size_t(count_); }
  bool empty() const { return count_ == 0; }
  // Walks the list: constant time for the first cell, linear for the others. Throws
  // std::out_of_range past the end.
  ColoringPixel operator[](size_t i) const;
  // Inline: every merge compares the first cells of two regions.
  ColoringPixel front() const { return count_ > 0 ? grid_->cell(head_) : (*this)[0]; }

 private:
  CellGrid* grid_;
  int32_t head_;
  int32_t count_;
};

class ColoringGroup {
 public:
  // The region of every cell outside the picture or not yet assigned; colour (0, 0, 0, 0).
  static ColoringGroup Empty;

  using OnFillListener = std::function<void(bool userClick)>;

  // Computes the L*a*b* colour from the packed 8-bit form of `color`.
  explicit ColoringGroup(const tavo::base::Color& color);
  // With the L*a*b* colour already computed (a page shares one per distinct colour). Inline: the
  // region pass makes one per region.
  ColoringGroup(const tavo::base::Color& color, ColorLabRef lab)
      : colorRgb(color), colorLab(std::move(lab)) {}
  ColoringGroup(const ColoringGroup&) = delete;
  ColoringGroup& operator=(const ColoringGroup&) = delete;

  const tavo::base::Color& GetColorRgb() const { return colorRgb; }
  void SetColorRgb(const tavo::base::Color& color) { colorRgb = color; }
  const ColorLabRef& GetColorLab() const { return colorLab; }
  void SetColorLab(ColorLabRef color) { colorLab = std::move(color); }
  bool IsDelete() const { return isDelete; }
  bool IsFill() const { return isFill; }
  void SetOnFillListener(OnFillListener action) { onFillListener = std::move(action); }
  std::vector<Vector2>& GetPointsCurves() { return pointsCurves; }
  void SetPointsCurves(std::vector<Vector2> curves) { pointsCurves = std::move(curves); }
  std::vector<ColoringPoint>& getPoints() { return points; }
  void setPoints(std::vector<ColoringPoint> newPoints) { points = std::move(newPoints); }
  std::vector<ColoringPixel>& getPixelsBorder() { return pixelsBorder; }
  PixelList getPixels() const { return PixelList(grid_, head_, count_); }

  void Delete() { isDelete = true; }
  // Sets `isFill`, then tells the listener whether a user action did it.
  void Fill(bool userClick);
  // Assigns the cell to this region and appends it to the cell list.
  void addPixel(ColoringPixel pixel);
  // Appends the vertex unless the last vertex has exactly the same x and y.
  void addPoint(const ColoringPoint& point);
  // Appends the other region's cells (their group is left as it is) and border cells. The other
  // region hands its cells over: its own list still reads as before, but it takes no new cells.
  void join(ColoringGroup& group);
  int32_t getArea() const { return count_; }
  // The x, y of `points`, copied on the first call and then kept.
  const std::vector<Vector2>& GetPointsSample();
  std::string ToString() const;

  tavo::base::Color colorRgb;
  ColorLabRef colorLab;
  bool isDelete = false;
  bool isFill = false;
  OnFillListener onFillListener;
  std::vector<Vector2> pointsCurves;
  std::unique_ptr<std::vector<Vector2>> pointsSample;  // null until the first GetPointsSample
  std::vector<ColoringPoint> points;
  std::vector<ColoringPixel> pixelsBorder;

 private:
  // The stages that keep a region's cell list on the grid.
  friend class CellGrid;
  friend class RegionBuilder;
  friend class RegionMerger;
  friend class RegionCleanup;

  // The cell list lives in the grid: first cell, last cell, count, and the slot that the
  // region's cells name.
  CellGrid* grid_ = nullptr;
  int32_t head_ = CellGrid::kEnd;
  int32_t tail_ = CellGrid::kEnd;
  int32_t count_ = 0;
  int32_t slot_ = -1;
};

}  // namespace tavo::game::coloring::quorvel
