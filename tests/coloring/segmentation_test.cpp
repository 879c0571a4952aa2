// Region segmentation: the regions, their cell lists and order, the merge, join and tie rules,
// and the compact page against the plain form on varied pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "coloring/page_fixture.hpp"
#include "coloring/plain_segmentation.hpp"
#include "quant/call_distance.hpp"

namespace {

using quorvel::testing::bitmapOf;
using quorvel::testing::cellsOf;
using quorvel::testing::colorOfCode;
using quorvel::testing::PlainSegmentation;
using quorvel::testing::segment;
using tavo::base::color::CallDistanceCIEdE76Sqr;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

TEST(Segmentation, OneColourPictureIsOneRegionOfEveryCellInIndexOrder) {
  Coloring page;
  segment(page, {"aaaa", "aaaa", "aaaa"});
  ASSERT_EQ(page.groups.size(), 1u);
  EXPECT_EQ(cellsOf(*page.groups[0]), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(page.GetArea(), 12);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(page.GetPxsGroup()[i], page.groups[0]);

  // Its only neighbour is outside the picture, so it is never merged.
  CallDistanceCIEdE76Sqr metric;
  page.CleanGroupMini(14, -1.0f, metric);
  page.JoinGroup();
  ASSERT_EQ(page.groups.size(), 1u);
  EXPECT_EQ(page.groups[0]->getArea(), 12);
}

TEST(Segmentation, CheckerboardHasARegionPerPixelUntilSmallRegionsMerge) {
  std::vector<std::string> rows;
  for (int r = 0; r < 6; ++r) {
    std::string row;
    for (int c = 0; c < 7; ++c) row += (r + c) % 2 ? 'b' : 'a';
    rows.push_back(row);
  }
  Coloring page;
  segment(page, rows);
  EXPECT_EQ(page.groups.size(), 42u);  // diagonal contact never joins

  CallDistanceCIEdE76Sqr metric;
  page.CleanGroupMini(14, -1.0f, metric);
  for (const ColoringGroup* g : page.groups)
    EXPECT_TRUE(g->getArea() > 14 || page.groups.size() == 1) << g->ToString();
  page.JoinGroup();
  EXPECT_EQ(page.groups.size(), 1u);
}

TEST(Segmentation, RegionsAreFourConnectedAndOrderedByFirstCell) {
  Coloring page;
  // Row 0 first: the 'b' arms meet only in row 2, so the later arm is merged into the earlier.
  segment(page, {"bab", "bab", "bbb", "aaa"});
  ASSERT_EQ(page.groups.size(), 3u);
  EXPECT_EQ(cellsOf(*page.groups[0]), (std::vector<int>{0, 3, 6, 7, 8, 2, 5}));
  EXPECT_EQ(cellsOf(*page.groups[1]), (std::vector<int>{1, 4}));
  EXPECT_EQ(cellsOf(*page.groups[2]), (std::vector<int>{9, 10, 11}));
}

TEST(Segmentation, MergeKeepsTheRegionWithTheSmallerFirstCell) {
  Coloring page;
  segment(page, {"ab", "cd"});
  ColoringGroup* a = page.groups[0];
  ColoringGroup* d = page.groups[3];
  ColoringGroup* survivor = page.JoinGroup(d, a);
  EXPECT_EQ(survivor, a);
  EXPECT_TRUE(d->IsDelete());
  EXPECT_EQ(cellsOf(*a), (std::vector<int>{0, 3}));
  EXPECT_EQ(cellsOf(*d), (std::vector<int>{3}));  // the absorbed list still reads as it was
  EXPECT_EQ(page.GetPxsGroup()[3], a);
  EXPECT_EQ(page.GetPxsPixels()[3].getGroup(), a);
  EXPECT_EQ(page.groups.size(), 4u);  // absorbed regions stay until UpdateGroups
  page.UpdateGroups();
  EXPECT_EQ(page.groups, (std::vector<ColoringGroup*>{a, page.groups[1], page.groups[2]}));
  EXPECT_EQ(page.JoinGroup(a, a), a);
}

TEST(Segmentation, MergingALargeRegionIntoASmallOneMovesEveryCell) {
  Coloring page;
  segment(page, {"abbbb", "bbbbb", "bbbbb"});
  ColoringGroup* a = page.groups[0];
  ColoringGroup* b = page.groups[1];
  EXPECT_EQ(page.JoinGroup(b, a), a);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(page.GetPxsGroup()[i], a) << i;
  ASSERT_EQ(a->getArea(), 15);
  EXPECT_EQ(a->getPixels().front().getIndex(), 0);
  // Later cells and merges land on the survivor too.
  page.UpdateGroups();
  EXPECT_EQ(page.groups, (std::vector<ColoringGroup*>{a}));
}

TEST(Segmentation, SmallRegionTakesTheColourOfTheNeighbourFoundFirstOnATie) {
  // 'x' between two large regions of equal colour: equal distances, the left one (its L
  // neighbour, looked at first) wins; the two 'a' regions then touch and JoinGroup joins them.
  const std::string row = std::string(15, 'a') + "x" + std::string(15, 'a');
  Coloring page;
  segment(page, {row});
  ASSERT_EQ(page.groups.size(), 3u);
  ColoringGroup* left = page.groups[0];
  ColoringGroup* right = page.groups[2];
  CallDistanceCIEdE76Sqr metric;
  page.CleanGroupMini(14, -1.0f, metric);
  ASSERT_EQ(page.groups, (std::vector<ColoringGroup*>{left, right}));
  EXPECT_EQ(left->getArea(), 16);
  EXPECT_EQ(cellsOf(*left)[15], 15);
  page.JoinGroup();
  ASSERT_EQ(page.groups, (std::vector<ColoringGroup*>{left}));
  EXPECT_EQ(cellsOf(*left).back(), 30);
}

TEST(Segmentation, NearestNeighbourTiesGoToTheNeighbourFoundFirst) {
  // The 'x' cells are nearly 'a'; several distinct 'a' regions touch them at equal distance.
  // Cells are looked at in list order, and each cell's neighbours in the order L, T, R, B.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int xCell;
    int winnerCell;
    int loserCell;
  };
  const Case cases[] = {
      {"L before T", {"baaaa", "axbbb", "bbbbb"}, 6, 5, 1},
      {"T before R", {"bab", "bxa", "bbb"}, 4, 1, 5},
      {"first cell's B before second cell's R", {"bbbb", "bxxa", "babb"}, 5, 9, 7},
  };
  tavo::base::Color nearlyA = colorOfCode('a');
  nearlyA.r += 1.0f / 255.0f;
  CallDistanceCIEdE76Sqr metric;
  for (const Case& c : cases) {
    Coloring page;
    page.bitmap = bitmapOf(c.rows);
    for (size_t i = 0; i < page.bitmap.pixels->size(); ++i)
      if (c.rows[i / c.rows[0].size()][i % c.rows[0].size()] == 'x')
        (*page.bitmap.pixels)[i] = nearlyA;
    page.CreateGroups();
    ASSERT_NE(page.GetPxsGroup()[size_t(c.winnerCell)], page.GetPxsGroup()[size_t(c.loserCell)])
        << c.name;
    const Coloring::ColoringGroupDistance m =
        page.findGroupMinDistance(page.GetPxsGroup()[size_t(c.xCell)], metric);
    EXPECT_EQ(m.group, page.GetPxsGroup()[size_t(c.winnerCell)]) << c.name;
    EXPECT_EQ(m.distance, metric.distance(page.GetPxsGroup()[size_t(c.xCell)]->colorLab->vec,
                                          page.GetPxsGroup()[size_t(c.winnerCell)]->colorLab->vec));
  }
}

TEST(Segmentation, RegionAloneInThePictureHasNoNearestNeighbour) {
  Coloring page;
  segment(page, {"aa", "aa"});
  CallDistanceCIEdE76Sqr metric;
  const Coloring::ColoringGroupDistance m = page.findGroupMinDistance(page.groups[0], metric);
  EXPECT_EQ(m.group, page.groups[0]);
  EXPECT_EQ(m.distance, 999999.0f);
}

TEST(Segmentation, DistanceLimitKeepsSmallRegionsWhoseNeighboursAreTooFar) {
  // 'a' and 'b' differ a lot; 'p' and 'q' are one 8-bit step apart in red.
  const tavo::base::Color p{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f};
  const tavo::base::Color q{101 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f};
  struct Case {
    const char* name;
    tavo::base::Color field, spot;
    bool merged;
  };
  const Case cases[] = {
      {"far neighbour stays", colorOfCode('a'), colorOfCode('b'), false},
      {"near neighbour merges", p, q, true},
  };
  CallDistanceCIEdE76Sqr metric;
  for (const Case& c : cases) {
    Coloring page;
    page.bitmap = bitmapOf({"aaaaa", "aaaaa", "aaaaa", "aaaaa"});
    for (auto& px : *page.bitmap.pixels) px = c.field;
    (*page.bitmap.pixels)[7] = c.spot;
    page.CreateGroups();
    ASSERT_EQ(page.groups.size(), 2u) << c.name;
    page.CleanGroupMini(14, 10.0f, metric);
    EXPECT_EQ(page.groups.size(), c.merged ? 1u : 2u) << c.name;
  }
}

TEST(Segmentation, CellsLinkToTheirEightNeighboursAndOutsideIsAPlaceholder) {
  Coloring page;
  segment(page, {"abc", "def", "ghi"});
  const auto centre = page.GetPxsPixels()[4];
  EXPECT_EQ(centre.getPixelL().getIndex(), 3);
  EXPECT_EQ(centre.getPixelLT().getIndex(), 0);
  EXPECT_EQ(centre.getPixelT().getIndex(), 1);
  EXPECT_EQ(centre.getPixelRT().getIndex(), 2);
  EXPECT_EQ(centre.getPixelR().getIndex(), 5);
  EXPECT_EQ(centre.getPixelRB().getIndex(), 8);
  EXPECT_EQ(centre.getPixelB().getIndex(), 7);
  EXPECT_EQ(centre.getPixelLB().getIndex(), 6);
  EXPECT_EQ(centre.getPixelB().getGroup(), page.GetPxsGroup()[7]);

  const auto corner = page.GetPxsPixels()[0];
  for (const auto outside : {corner.getPixelL(), corner.getPixelLT(), corner.getPixelT(),
                             corner.getPixelRT(), corner.getPixelLB()}) {
    EXPECT_EQ(outside.getIndex(), -1);
    EXPECT_EQ(outside.getGroup(), &ColoringGroup::Empty);
  }
  EXPECT_EQ(corner.getPixelLT().getCol(), -1);
  EXPECT_EQ(corner.getPixelLT().getRow(), -1);
  EXPECT_EQ(page.GetPxsPixels()[8].getPixelRB().getCol(), 3);
  EXPECT_EQ(page.GetPxsPixels()[8].getPixelRB().getRow(), 3);
  EXPECT_EQ(page.GetPxsPixels()[8].getPixelR().getIndex(), -1);
}

TEST(Segmentation, CellRowsAreTheQuotientOfIndexAndWidthForEveryWidth) {
  // Widths around powers of two and the largest, indices at row ends and at the top of the range.
  const int32_t widths[] = {1,    2,    3,    5,     7,     640,     641,
                            1024, 1280, 4095, 65535, 65536, 1 << 20, 2147483647};
  for (const int32_t width : widths) {
    const tavo::game::coloring::quorvel::IndexDivider divider(width);
    const int64_t indices[] = {
        0,         1,          width - 1, width, int64_t(width) + 1, 2 * int64_t(width) - 1,
        123456789, 2147483646, 2147483647};
    for (const int64_t index : indices) {
      if (index < 0 || index > 2147483647) continue;
      EXPECT_EQ(divider.quotient(int32_t(index)), int32_t(index / width))
          << index << " / " << width;
    }
  }
}

// --- the compact page against the plain form ---

std::vector<tavo::base::Color> randomPicture(std::mt19937& rng, int width, int height) {
  const int colours = 1 + int(rng() % 5);
  std::vector<tavo::base::Color> px(size_t(width) * size_t(height));
  switch (rng() % 4) {
    case 3:  // colours equal by the page's rule without being equal bit for bit
      for (auto& c : px) {
        c = colorOfCode(char('a' + rng() % colours));
        c.r += float(int(rng() % 5) - 2) * 3e-6f;
      }
      break;
    case 0:  // noise
      for (auto& c : px) c = colorOfCode(char('a' + rng() % colours));
      break;
    case 1:  // rectangles painted over each other
      for (auto& c : px) c = colorOfCode('a');
      for (int k = 0, count = 1 + int(rng() % 12); k < count; ++k) {
        const int x0 = int(rng() % width), y0 = int(rng() % height);
        const int x1 = x0 + int(rng() % 6), y1 = y0 + int(rng() % 6);
        const char code = char('a' + rng() % colours);
        for (int y = y0; y <= y1 && y < height; ++y)
          for (int x = x0; x <= x1 && x < width; ++x) px[size_t(y * width + x)] = colorOfCode(code);
      }
      break;
    default:  // stripes and combs with noise
      for (int i = 0; i < width * height; ++i) {
        const int x = i % width, y = i / width;
        const bool tooth = (x % 3 == 0) || y == height - 1;
        px[size_t(i)] = colorOfCode(rng() % 9 == 0 ? char('a' + rng() % colours)
                                    : tooth        ? 'a'
                                                   : 'b');
      }
  }
  return px;
}

void expectSameRegions(const Coloring& page, const PlainSegmentation& plain,
                       const std::string& where) {
  ASSERT_EQ(page.groups.size(), plain.groups.size()) << where;
  std::map<const ColoringGroup*, size_t> pagePos;
  std::map<const quorvel::testing::PlainGroup*, size_t> plainPos;
  for (size_t k = 0; k < page.groups.size(); ++k) {
    pagePos[page.groups[k]] = k;
    plainPos[plain.groups[k]] = k;
    const ColoringGroup& g = *page.groups[k];
    const auto& pg = *plain.groups[k];
    // Bit for bit: a NaN colour equals nothing.
    ASSERT_EQ(std::memcmp(&g.colorRgb, &pg.color, sizeof pg.color), 0) << where << " region " << k;
    ASSERT_EQ(g.colorLab->vec, pg.lab->vec) << where << " region " << k;
    std::vector<int> plainCells;
    for (const auto* p : pg.pixels) plainCells.push_back(p->index);
    ASSERT_EQ(cellsOf(g), plainCells) << where << " region " << k;
  }
  for (size_t i = 0; i < plain.pxsGroup.size(); ++i) {
    ASSERT_EQ(page.GetPxsGroup()[i], page.GetPxsPixels()[i].getGroup()) << where;
    ASSERT_EQ(pagePos.at(page.GetPxsGroup()[i]), plainPos.at(plain.pxsGroup[i]))
        << where << " cell " << i;
  }
}

// The compact page and the plain form through every region stage, on random pictures whose sides
// are at least `minSide` and whose clean-up size lies in [miniFrom, miniFrom + miniRange).
void compareWithThePlainForm(uint32_t seed, int rounds, int minSide, int miniFrom, int miniRange) {
  std::mt19937 rng(seed);
  CallDistanceCIEdE76Sqr metric, plainMetric;
  for (int round = 0; round < rounds; ++round) {
    const int width = minSide + int(rng() % 24), height = minSide + int(rng() % 18);
    const int mini = miniFrom + int(rng() % uint32_t(miniRange));
    auto px = randomPicture(rng, width, height);
    const std::string where = "round " + std::to_string(round);

    Coloring page;
    page.bitmap = tavo::base::Bitmap(width, height, tavo::base::Bitmap::Config::ARGB_8888);
    *page.bitmap.pixels = px;
    PlainSegmentation plain(width, height, px);

    page.CreateGroups();
    plain.CreateGroups();
    expectSameRegions(page, plain, where + " CreateGroups");
    page.CleanGroupMini(mini, -1.0f, metric);
    plain.CleanGroupMini(mini, -1.0f, plainMetric);
    expectSameRegions(page, plain, where + " CleanGroupMini");
    page.JoinGroup();
    plain.JoinGroup();
    expectSameRegions(page, plain, where + " JoinGroup");
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(Segmentation, CompactPageMatchesThePlainFormOnVariedPictures) {
  compareWithThePlainForm(20261222, 400, 1, 0, 16);
}

// Regions larger than the default clean-up size: their neighbour search gathers more neighbours
// than it holds at once.
TEST(Segmentation, CompactPageMatchesThePlainFormWhenLargeRegionsAreMerged) {
  compareWithThePlainForm(5150, 60, 8, 16, 48);
}

// Pictures whose colours cannot be told apart by bit pattern alone, so the page compares them cell
// by cell: the plain form must still be matched.
TEST(Segmentation, CompactPageMatchesThePlainFormWhereBitPatternsDoNotDecideEquality) {
  struct Case {
    const char* name;
    int width, height;
    std::function<tavo::base::Color(std::mt19937&, int x, int y)> colour;
  };
  const Case cases[] = {
      // -0 and +0 are equal by the page's rule.
      {"signed zeros", 23, 17,
       [](std::mt19937& rng, int x, int y) {
         tavo::base::Color c = colorOfCode((x / 3 + y / 4) % 2 ? 'a' : 'b');
         c.r = (x + y) % 5 == 0 ? 0.0f : c.r;
         if (c.r == 0.0f && rng() % 2) c.r = -0.0f;
         return c;
       }},
      // A NaN colour equals nothing, not even itself.
      {"NaN cells", 19, 13,
       [](std::mt19937& rng, int x, int y) {
         tavo::base::Color c = colorOfCode((x / 4 + y / 3) % 3 ? 'c' : 'd');
         if (rng() % 11 == 0) c.g = std::numeric_limits<float>::quiet_NaN();
         return c;
       }},
      // More distinct colours than are worth classing, in blocks that meet across rows.
      {"hundreds of colours", 64, 21,
       [](std::mt19937& rng, int x, int y) {
         const int k = x / 2 + 32 * (y / 2) + (rng() % 7 == 0 ? 1 : 0);
         return tavo::base::Color{float(k % 400) / 400.0f, 0.5f, float(k % 3) / 3.0f, 1.0f};
       }},
  };
  std::mt19937 rng(7);
  CallDistanceCIEdE76Sqr metric, plainMetric;
  for (const Case& c : cases) {
    std::vector<tavo::base::Color> px;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) px.push_back(c.colour(rng, x, y));
    Coloring page;
    page.bitmap = tavo::base::Bitmap(c.width, c.height, tavo::base::Bitmap::Config::ARGB_8888);
    *page.bitmap.pixels = px;
    PlainSegmentation plain(c.width, c.height, px);
    page.CreateGroups();
    plain.CreateGroups();
    expectSameRegions(page, plain, std::string(c.name) + " CreateGroups");
    page.CleanGroupMini(6, -1.0f, metric);
    plain.CleanGroupMini(6, -1.0f, plainMetric);
    expectSameRegions(page, plain, std::string(c.name) + " CleanGroupMini");
    page.JoinGroup();
    plain.JoinGroup();
    expectSameRegions(page, plain, std::string(c.name) + " JoinGroup");
  }
}

}  // namespace
