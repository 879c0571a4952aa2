// Full conversions of the sample photos: the page's invariants, and the compact segmentation
// against the plain form on real posterised pictures.
#include <gtest/gtest.h>

#include "coloring/coloring.hpp"
#include "coloring/plain_segmentation.hpp"
#include "coloring/sample_photos.hpp"
#include "quant/call_distance.hpp"

namespace {

using tavo::base::Bitmap;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using quorvel::testing::convertSample;

// Both tests run over these names, which samplePhoto looks up in the scaled samples folder.
const char* const kPhotos[] = {"astronaut_640.png", "chelsea_640.png", "coffee_640.png", "rocket_640.jpg"};

TEST(PhotoConversion, EveryPageKeepsTheModelsInvariants) {
  for (const char* name : kPhotos) {
    SCOPED_TRACE(name);
    Coloring page;
    ASSERT_TRUE(convertSample(page, name));
    const int32_t width = page.bitmap.width, n = page.GetArea();
    ASSERT_GT(page.groups.size(), 1u);

    // Region colours are compared with == below, so each Lab entry first goes through packed ARGB
    // and back to a Color; floats taken straight from Lab could miss by a rounding step.
    std::vector<tavo::base::Color> paletteColours;
    for (const auto& c : *page.palette)
      paletteColours.push_back(tavo::base::ExtColor::fromIntARGB(
          {}, tavo::base::color::ColorLAB::lab2rgb(tavo::base::color::ColorLAB(c[0], c[1], c[2]))));

    for (ColoringGroup* g : page.groups) {
      ASSERT_FALSE(g->IsDelete());
      ASSERT_FALSE(g->getPixels().empty());
      ASSERT_FALSE(g->points.empty());
      // Three curve points for each sampled vertex and one more to finish: 8 samples give 25
      // points.
      ASSERT_EQ(g->pointsCurves.size(), 3 * g->GetPointsSample().size() + 1);
      ASSERT_NE(std::find(paletteColours.begin(), paletteColours.end(), g->colorRgb), paletteColours.end());
      // The cell list need not be sorted, so the whole list is searched for its smallest index,
      // which must stand at the front.
      int32_t smallest = n;
      for (const auto p : g->getPixels()) smallest = std::min(smallest, p.getIndex());
      ASSERT_EQ(g->getPixels().front().getIndex(), smallest);
    }

    std::vector<bool> small(page.groups.size());
    // Looked up by address, so a cell that still points to a region dropped from page.groups is
    // caught.
    std::map<const ColoringGroup*, size_t> position;
    for (size_t k = 0; k < page.groups.size(); ++k) position[page.groups[k]] = k;
    int32_t cells = 0;
    for (int32_t i = 0; i < n; ++i) {
      const ColoringGroup* g = page.GetPxsGroup()[size_t(i)];
      ASSERT_EQ(g, page.GetPxsPixels()[size_t(i)].getGroup());
      ASSERT_TRUE(position.count(g)) << "cell " << i << " is in no live region";
      // Looking only left and up meets each touching pair once, from its later cell. -1 stands for
      // no neighbour: in the first column there is no left one, in the first row no upper one.
      for (const int32_t j : {i % width > 0 ? i - 1 : -1, i >= width ? i - width : -1}) {
        if (j < 0) continue;
        const ColoringGroup* other = page.GetPxsGroup()[size_t(j)];
        if (other == g) continue;
        ASSERT_FALSE(tavo::base::colorsEqual(g->colorRgb, other->colorRgb)) << "equal colours touch at " << i;
        // A region of at most 14 cells exists only where it has no neighbour to merge with.
        ASSERT_GT(g->getArea(), page.cleanGroupMini) << "small region with a neighbour at " << i;
        ASSERT_GT(other->getArea(), page.cleanGroupMini) << "small region with a neighbour at " << j;
      }
      ++cells;
    }
    // The loop above counted each cell once. A cell listed by two regions, or missing from its
    // region's list, would throw this sum off.
    size_t total = 0;
    for (const ColoringGroup* g : page.groups) total += size_t(g->getArea());
    EXPECT_EQ(total, size_t(cells));
  }
}

TEST(PhotoConversion, CompactSegmentationMatchesThePlainFormOnPosterisedPhotos) {
  for (const char* name : kPhotos) {
    SCOPED_TRACE(name);
    Coloring source;
    // The full conversion is needed only for its posterised pixels; the regions compared below are
    // built anew from the crop by both forms.
    ASSERT_TRUE(convertSample(source, name));
    // A 160 x 120 window of the posterised photo keeps the test quick under the sanitizers.
    const int w = 160, h = 120, x0 = source.bitmap.width / 3, y0 = source.bitmap.height / 3;
    Bitmap crop(w, h, Bitmap::Config::ARGB_8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        (*crop.pixels)[size_t(y * w + x)] = (*source.bitmap.pixels)[size_t((y0 + y) * source.bitmap.width + x0 + x)];

    Coloring page;
    page.bitmap = crop;
    quorvel::testing::PlainSegmentation plain(w, h, *crop.pixels);
    // One metric object for each form, so calls made by one cannot influence the other.
    tavo::base::color::CallDistanceCIEdE76Sqr metric, plainMetric;
    page.CreateGroups();
    plain.CreateGroups();
    // -1 sets no limit on the colour distance, so a region of up to 14 cells with a neighbour is
    // merged however different the colours are. JoinGroup has to follow, because a recoloured
    // region can now touch another region of the same colour.
    page.CleanGroupMini(14, -1.0f, metric);
    plain.CleanGroupMini(14, -1.0f, plainMetric);
    page.JoinGroup();
    plain.JoinGroup();
    ASSERT_EQ(page.groups.size(), plain.groups.size());
    // Cells are compared in list order, not as sets, so a different order of merges fails even
    // where the regions cover the same area.
    for (size_t k = 0; k < page.groups.size(); ++k) {
      std::vector<int> cells, plainCells;
      for (const auto p : page.groups[k]->getPixels()) cells.push_back(p.getIndex());
      for (const auto* p : plain.groups[k]->pixels) plainCells.push_back(p->index);
      ASSERT_EQ(cells, plainCells) << "region " << k;
      ASSERT_EQ(page.groups[k]->colorRgb, plain.groups[k]->color) << "region " << k;
    }
  }
}

}  // namespace
