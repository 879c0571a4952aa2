#pragma once
// The colouring page: the posterised picture, its palette, the regions the player fills, the
// per-pixel cells the regions were built from, and the staged conversion of a picture into them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coloring/coloring_group.hpp"
#include "coloring/coloring_pixel.hpp"
#include "coloring/coloring_point.hpp"
#include "coloring/conversion_request.hpp"
#include "coloring/conversion_stages.hpp"
#include "coloring/region_cleanup.hpp"
#include "coloring/region_store.hpp"
#include "engine/routine.hpp"
#include "support/bitmap.hpp"
#include "support/color.hpp"

namespace tavo::base::io {
class StoreJson;
}
namespace tavo::base::color {
class IDeltaE;
}

namespace tavo::game::coloring::quorvel {

class Coloring {
 public:
  static constexpr const char* TAG = "Coloring";

  using OnProgress = std::function<void(float)>;
  // The palette as L*a*b* triples, index = palette entry; absent until quantised or restored.
  using PaletteLab = std::vector<std::array<float, 3>>;
  using DeltaE = std::shared_ptr<tavo::base::color::IDeltaE>;

  // The best neighbour found so far by a nearest-neighbour search.
  using ColoringGroupDistance = RegionDistance;

  // Region of each cell, index = row * width + col.
  class PixelGroups {
   public:
    explicit PixelGroups(const CellGrid* grid) : grid_(grid) {}
    size_t size() const { return grid_ ? size_t(grid_->size()) : 0; }
    ColoringGroup* operator[](size_t i) const { return grid_->groupOf(int32_t(i)); }

   private:
    const CellGrid* grid_;
  };
  // The cell of each pixel, index = row * width + col.
  class PixelCells {
   public:
    explicit PixelCells(CellGrid* grid) : grid_(grid) {}
    size_t size() const { return grid_ ? size_t(grid_->size()) : 0; }
    ColoringPixel operator[](size_t i) const { return grid_->cell(int32_t(i)); }

   private:
    CellGrid* grid_;
  };

  Coloring();
  ~Coloring();
  // Regions, cells and vertices point into the page, so it stays where it was made.
  Coloring(const Coloring&) = delete;
  Coloring& operator=(const Coloring&) = delete;

  const std::string& GetUrlImage() const { return urlImage; }
  void SetUrlImage(std::string url) { urlImage = std::move(url); }
  const std::string& GetUrlImageLarge() const { return urlImageLarge; }
  void SetUrlImageLarge(std::string url) { urlImageLarge = std::move(url); }
  tavo::base::Bitmap& getBitmap() { return bitmap; }
  const std::optional<PaletteLab>& GetPaletteLab() const { return palette; }
  std::vector<ColoringGroup*>& GetGroups() { return groups; }
  PixelGroups GetPxsGroup() const { return PixelGroups(grid_.get()); }
  PixelCells GetPxsPixels() const { return PixelCells(grid_.get()); }

  // Number of pixels.
  int32_t GetArea() const;
  // The regions' colours in order of first appearance in `groups` (exact equality); the same
  // list object on every call.
  std::vector<tavo::base::Color>& GetColors();
  // Drops the absorbed regions from `groups`, order kept.
  void UpdateGroups();
  // [filled, unfilled] region counts of a colour.
  std::array<int32_t, 2> GetProgress(const tavo::base::Color& color) const;
  // One bit per region, the first region of each byte in its most significant bit.
  std::vector<uint8_t> GetProgressForStore() const;
  void SetProgress(std::optional<std::vector<uint8_t>> fillBits) { progress = std::move(fillBits); }
  // Fills the regions whose bit is set in `progress`; a short or missing array leaves the rest.
  void UpdateProgress();
  void FillAll();

  // The conversion entry points: staged routines that do nothing until driven. Each stage runs
  // within one step; between stages the routine waits 0.1 s. `bitmap` shares its pixel array
  // with the caller's, which is overwritten with the posterised colours. The first form converts
  // with the page's own (restored) palette and metric name.
  engine::Routine CreateColoring(tavo::base::Bitmap bitmap, OnProgress onProgress);
  engine::Routine CreateColoring(tavo::base::Bitmap bitmap, PaletteLab paletteLab,
                                 OnProgress onProgress);
  engine::Routine CreateColoring(tavo::base::Bitmap bitmap, int32_t countColor, float distance,
                                 OnProgress onProgress);
  engine::Routine CreateColoring(tavo::base::Bitmap bitmap, int32_t minColor, int32_t maxColor,
                                 float distance, OnProgress onProgress);
  // The region-building pass alone, on the already posterised `bitmap`.
  engine::Routine CreateColoring(DeltaE deltaE, OnProgress onProgress);
  // The stage a conversion is at: the one running, or the one just run while the routine waits
  // (the last, once it has ended). None before the first.
  std::optional<ConversionStage> currentStage() const { return stage_; }

  // "Coloring {groups:n}"
  std::string ToString() const;

  // The stored record of the page (built with the storage layer).
  void Store(tavo::base::io::StoreJson& store);
  void Restore(tavo::base::io::StoreJson& store);

  // Region segmentation, by the stages of region_building, region_merging and region_cleanup.
  void CreateGroups();
  // Merges the regions of the two pixels when their colours are equal.
  void JoinGroup(int32_t idxCurr, int32_t idxPrev);
  // Merges two regions into the one whose first cell has the smaller index; returns it.
  ColoringGroup* JoinGroup(ColoringGroup* groupOne, ColoringGroup* groupTwo);
  // Merges every pair of edge-adjacent regions of equal colour.
  void JoinGroup();
  // Merges every region of at most `count` cells into its most similar neighbour; a `distance`
  // other than -1 is the limit of similarity.
  void CleanGroupMini(int32_t count, float distance, tavo::base::color::IDeltaE& deltaE);
  ColoringGroupDistance findGroupMinDistance(ColoringGroup* group,
                                             tavo::base::color::IDeltaE& deltaE);
  void minDistance(const ColoringPixel& p, const ColoringPixel& pN, ColoringGroupDistance& valCurr,
                   tavo::base::color::IDeltaE& deltaE);

  // Outline tracing, thinning and smoothing.
  void CreatePoints();
  void CleanPointsDense(float sqrDistance);
  void InterpolatePaths(float scale);

  std::string urlImage;
  std::string urlImageLarge;
  tavo::base::Bitmap bitmap;
  std::string colorSpace = "LAB";
  std::string deltaE = "CIEdE76Sqr";
  std::optional<PaletteLab> palette;
  int32_t bandColorBits = 8;
  int32_t cleanGroupMini = 14;
  int32_t cleanGroupDist = -1;
  int32_t cleanPointDense = 5;
  float interpolatePath = 0.25f;
  std::vector<tavo::base::Color> colors;
  std::vector<ColoringGroup*> groups;
  std::optional<std::vector<uint8_t>> progress;
  tavo::base::Bitmap::Pixels pxs;  // the same array as bitmap.pixels once regions are built
  int64_t timeSave = 0;

 private:
  // The one routine of every entry point: the stages of the request's form, in order.
  engine::Routine convert(tavo::base::Bitmap source, ConversionRequest request, DeltaE metric,
                          OnProgress onProgress);

  std::optional<ConversionStage> stage_;
  std::unique_ptr<CellGrid> grid_;
  // Every region the page made, live or absorbed; `groups` points into it.
  RegionStore ownedGroups_;
};

}  // namespace tavo::game::coloring::quorvel
