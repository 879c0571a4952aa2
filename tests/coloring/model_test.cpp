// The page model: colours, fill progress and its stored bits, listeners, texts.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "coloring/coloring_point.hpp"
#include "coloring/page_fixture.hpp"
#include "coloring/region_store.hpp"

namespace {

using quorvel::testing::colorOfCode;
using quorvel::testing::segment;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::RegionStore;

// A page of `n` one-column regions whose colours repeat every `distinct` columns.
void stripes(Coloring& page, int n, int distinct) {
  // With n = 5 and distinct = 2 the row reads "ababa". Neighbouring columns must differ for each
  // to become its own region, so more than one column needs distinct of at least 2.
  std::string row;
  for (int i = 0; i < n; ++i) row += char('a' + i % distinct);
  segment(page, {row});
  // Callers index page.groups by column number, which holds only while every column is exactly one
  // region.
  ASSERT_EQ(page.groups.size(), size_t(n));
}

TEST(ColoringModel, StartsWithTheDefaults) {
  Coloring page;
  EXPECT_EQ(page.colorSpace, "LAB");
  EXPECT_EQ(page.deltaE, "CIEdE76Sqr");
  EXPECT_EQ(page.bandColorBits, 8);
  EXPECT_EQ(page.cleanGroupMini, 14);
  EXPECT_EQ(page.cleanGroupDist, -1);
  EXPECT_EQ(page.cleanPointDense, 5);
  // Comparing floats exactly works here because 0.25 has an exact binary form.
  EXPECT_EQ(page.interpolatePath, 0.25f);
  EXPECT_FALSE(page.palette.has_value());
  EXPECT_FALSE(page.progress.has_value());
  EXPECT_TRUE(page.groups.empty());
  EXPECT_EQ(page.GetArea(), 0);
  EXPECT_EQ(page.ToString(), "Coloring {groups:0}");
}

TEST(ColoringModel, GetColorsListsEachColourOnceInOrderOfFirstAppearance) {
  Coloring page;
  stripes(page, 5, 2);  // a b a b a
  // A colour that is equal by the page's rule but not exactly is listed apart.
  page.groups[4]->colorRgb.r += 1e-7f;
  // Regions 2 and 3 repeat the colours of 0 and 1 and add nothing, while the nudged region 4 gets
  // the third entry.
  std::vector<tavo::base::Color>& first = page.GetColors();
  EXPECT_EQ(first, (std::vector<tavo::base::Color>{colorOfCode('a'), colorOfCode('b'),
                                                   page.groups[4]->colorRgb}));
  // The second call must return the same vector with the same contents. Appending to the list
  // again would leave six entries instead of three.
  std::vector<tavo::base::Color>& second = page.GetColors();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), 3u);
}

// The array holds filled regions first, then unfilled ones. Columns 0, 2 and 4 are 'a', so filling
// 0 and 2 gives {2, 1}, and the untouched 'b' columns 1 and 3 give {0, 2}. The fill counts whether
// or not a user made it.
TEST(ColoringModel, GetProgressCountsFilledAndUnfilledRegionsOfAColour) {
  Coloring page;
  stripes(page, 5, 2);
  page.groups[0]->Fill(false);
  page.groups[2]->Fill(true);
  EXPECT_EQ(page.GetProgress(colorOfCode('a')), (std::array<int32_t, 2>{2, 1}));
  EXPECT_EQ(page.GetProgress(colorOfCode('b')), (std::array<int32_t, 2>{0, 2}));
  // A colour that no region has gives two zeros, not an error.
  EXPECT_EQ(page.GetProgress(colorOfCode('z')), (std::array<int32_t, 2>{0, 0}));
  tavo::base::Color nearlyA = colorOfCode('a');
  nearlyA.g += 1e-6f;  // within the page's colour equality
  EXPECT_EQ(page.GetProgress(nearlyA), (std::array<int32_t, 2>{2, 1}));
}

// Region i is stored in byte i / 8 at bit 7 - i % 8. Region 9 therefore lands in byte 1 at bit 6,
// which is 0x40, and 0x80 in byte 0 stands for region 0. The last byte is padded with zero bits,
// so 8 regions need one byte and 9 need two.
TEST(ColoringModel, FillBitsPutTheFirstRegionOfEachByteInItsHighBit) {
  struct Case {
    int regions;
    std::vector<int> filled;
    std::vector<uint8_t> bits;
  };
  const Case cases[] = {
      {0, {}, {}},
      {8, {0, 7}, {0x81}},
      {9, {8}, {0x00, 0x80}},
      {10, {0, 9}, {0x80, 0x40}},
  };
  for (const Case& c : cases) {
    Coloring page;
    // With no regions the page is left as constructed, and the expected bits are an empty array.
    if (c.regions > 0) stripes(page, c.regions, c.regions);
    for (int i : c.filled) page.groups[size_t(i)]->Fill(false);
    EXPECT_EQ(page.GetProgressForStore(), c.bits) << c.regions << " regions";
  }
}

TEST(ColoringModel, UpdateProgressFillsTheRegionsItsBitsCover) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> progress;
    std::vector<bool> filled;
  };
  // The first case reverses the ten-region case of the storing test: 0x80, 0x40 fills regions 0
  // and 9. The single byte 0xFF reaches only regions 0 to 7, so 8 and 9 stay unfilled. An empty
  // array and an absent one both fill nothing.
  const Case cases[] = {
      {"full", std::vector<uint8_t>{0x80, 0x40}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"short array leaves the rest", std::vector<uint8_t>{0xFF}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
      {"empty array", std::vector<uint8_t>{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"missing", std::nullopt, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Coloring page;
    stripes(page, 10, 10);
    std::vector<int> told;
    for (size_t i = 0; i < 10; ++i)
      page.groups[i]->SetOnFillListener([&told, i](bool userClick) {
        // Restoring stored progress must not look like a user's action to the listener.
        EXPECT_FALSE(userClick);
        // The region is recorded before the throw below, so region 0 still counts as told, and a
        // later region in the list shows that the walk went on.
        told.push_back(int(i));
        if (i == 0) throw std::runtime_error("listener failed");  // swallowed; the walk goes on
      });
    page.SetProgress(c.progress);
    page.UpdateProgress();
    // Each filled region must be reported once, in page order, and the unfilled ones not at all.
    // For the first case that is {0, 9}.
    std::vector<int> expectTold;
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(page.groups[i]->IsFill(), c.filled[i]) << c.name << " region " << i;
      if (c.filled[i]) expectTold.push_back(int(i));
    }
    EXPECT_EQ(told, expectTold) << c.name;
  }
}

TEST(ColoringModel, FillAllFillsEveryRegionDespiteAFailingListener) {
  Coloring page;
  stripes(page, 3, 3);
  int told = 0;
  page.groups[0]->SetOnFillListener([](bool) { throw std::runtime_error("listener failed"); });
  // The weights 1 and 100 keep both kinds of call apart in one sum: after FillAll a total of 1
  // means exactly one call, and not from a user.
  page.groups[2]->SetOnFillListener([&told](bool userClick) { told += userClick ? 100 : 1; });
  page.FillAll();
  for (const ColoringGroup* g : page.groups) EXPECT_TRUE(g->IsFill());
  EXPECT_EQ(told, 1);
  // A user's fill says so.
  page.groups[2]->Fill(true);
  // Region 2 was already filled, so 101 also shows that filling it again still calls the listener.
  EXPECT_EQ(told, 101);
}

TEST(ColoringModel, UpdateGroupsKeepsTheLiveRegionsInOrder) {
  Coloring page;
  stripes(page, 4, 4);
  // A copy of the list is needed because UpdateGroups changes page.groups, while the expected
  // result is written in terms of the old positions.
  std::vector<ColoringGroup*> before = page.groups;
  before[1]->Delete();
  before[2]->Delete();
  page.UpdateGroups();
  EXPECT_EQ(page.groups, (std::vector<ColoringGroup*>{before[0], before[3]}));
  EXPECT_EQ(page.ToString(), "Coloring {groups:2}");
}

TEST(ColoringGroupModel, KeepsItsOutlineAndSampleAsTheyWereTaken) {
  Coloring page;
  segment(page, {"ab", "ab"});
  ColoringGroup& g = *page.groups[0];
  EXPECT_EQ(g.getArea(), 2);
  // The sample is null until GetPointsSample is first called.
  EXPECT_EQ(g.pointsSample, nullptr);

  using tavo::game::coloring::quorvel::ColoringPoint;
  auto vertex = [&page](float x, float y) { return ColoringPoint(page, x, y); };
  g.addPoint(vertex(0, 0));
  g.addPoint(vertex(0, 0));  // same as the last: skipped
  g.addPoint(vertex(1, 0));
  // Only the last vertex is compared when adding, so returning to (0, 0) after (1, 0) is kept and
  // the outline has three vertices.
  g.addPoint(vertex(0, 0));
  ASSERT_EQ(g.points.size(), 3u);
  const std::vector<Vector2>& sample = g.GetPointsSample();
  EXPECT_EQ(sample, (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 0}}));
  // A vertex added after the sample was taken goes into the outline only. The text below therefore
  // shows 4 points but a sample of 3.
  g.addPoint(vertex(1, 1));
  EXPECT_EQ(&g.GetPointsSample(), &sample);
  EXPECT_EQ(g.GetPointsSample().size(), 3u);
  EXPECT_EQ(
      g.ToString(),
      "ColoringGroup{color:RGBA(0.000, 0.353, 0.784, 1.000); pixels:2; points:4; pointsSample:3}");
}

TEST(ColoringGroupModel, TakesCellsOfItsPageAndHandsThemOnWhenJoined) {
  Coloring page;
  segment(page, {"abc"});
  ColoringGroup mine(colorOfCode('z'));
  EXPECT_THROW(mine.getPixels().front(), std::out_of_range);
  const auto cells = page.GetPxsPixels();
  // Adding a cell also makes this region its owner, and the change shows both through the cell and
  // in the page's own table.
  mine.addPixel(cells[2]);
  mine.addPixel(cells[0]);
  EXPECT_EQ(cells[2].getGroup(), &mine);
  EXPECT_EQ(page.GetPxsGroup()[0], &mine);
  // Cells come back in the order they were added, not in index order.
  EXPECT_EQ(quorvel::testing::cellsOf(mine), (std::vector<int>{2, 0}));
  EXPECT_EQ(mine.getPixels().front().getIndex(), 2);
  EXPECT_EQ(mine.getPixels()[1].getIndex(), 0);
  EXPECT_THROW(mine.getPixels()[2], std::out_of_range);

  ColoringGroup other(colorOfCode('y'));
  other.addPixel(cells[1]);
  other.getPixelsBorder().push_back(cells[1]);
  mine.join(other);  // the cells keep their region
  // Joined cells go after the region's own, and the border cells are carried over as well.
  EXPECT_EQ(quorvel::testing::cellsOf(mine), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(mine.getPixelsBorder().size(), 1u);
  EXPECT_EQ(cells[1].getGroup(), &other);
  // Since joining leaves ownership alone, the owner has to be set separately, and the page's table
  // follows.
  cells[1].setGroup(&mine);
  EXPECT_EQ(page.GetPxsGroup()[1], &mine);

  // A cell of no page keeps the region it is given; it has no neighbours.
  tavo::game::coloring::quorvel::ColoringPixel loose(5, 1, 1);
  EXPECT_EQ(loose.getGroup(), &ColoringGroup::Empty);
  loose.setGroup(&mine);
  EXPECT_EQ(loose.getGroup(), &mine);
  // Index -1 marks a neighbour that does not exist.
  EXPECT_EQ(loose.getPixelR().getIndex(), -1);
  EXPECT_THROW(mine.addPixel(loose), std::invalid_argument);
}

TEST(ColoringGroupModel, ComputesItsLabColourFromThePackedColour) {
  ColoringGroup white(tavo::base::Color{1, 1, 1, 1});
  EXPECT_NEAR(white.GetColorLab()->L(), 100.0f, 1e-3f);
  ColoringGroup black(tavo::base::Color{0, 0, 0, 1});
  // Black must come out as exact zeros, whereas white is allowed a small rounding error.
  EXPECT_EQ(black.GetColorLab()->vec, (std::vector<float>{0, 0, 0}));
  // The shared Empty region has alpha 0, which sets it apart from opaque black.
  EXPECT_EQ(ColoringGroup::Empty.colorRgb, (tavo::base::Color{0, 0, 0, 0}));
}

TEST(ColoringGroupModel, CellsOfANewGridAreInNoRegion) {
  tavo::game::coloring::quorvel::CellGrid grid(4, 3);
  for (int32_t i = 0; i < grid.size(); ++i) {
    // Ownership starts at the shared Empty object, not at a null pointer, and no cell is linked to
    // a next one yet.
    EXPECT_EQ(grid.groupOf(i), &ColoringGroup::Empty) << i;
    EXPECT_EQ(grid.nextCell[size_t(i)], tavo::game::coloring::quorvel::CellGrid::kEnd) << i;
  }
}

TEST(RegionStoreModel, ObjectsKeepTheirAddressPastTheReserveAndDieWithTheStore) {
  const auto witness = std::make_shared<int>(0);  // held by every object's listener
  std::vector<ColoringGroup*> made;
  {
    RegionStore store;
    store.reserve(3);
    for (int i = 0; i < 200; ++i) {  // past the reserve: more blocks
      // Storing i in the red channel gives each object a value that can be checked later through
      // its saved address.
      ColoringGroup& g = store.emplace(tavo::base::Color{float(i) / 255.0f, 0, 0, 1});
      g.SetOnFillListener([witness](bool) {});
      made.push_back(&g);
    }
    store.reserve(0);
    // One reference is the test's own and 200 are held by the listeners. Reserving zero on a
    // filled store must not drop or copy any object.
    EXPECT_EQ(witness.use_count(), 201);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(made[size_t(i)]->colorRgb.r, float(i) / 255.0f) << i;
  }
  // The count falls back to 1 only if the destructor of every stored object ran, releasing its
  // listener.
  EXPECT_EQ(witness.use_count(), 1);
}

}  // namespace
