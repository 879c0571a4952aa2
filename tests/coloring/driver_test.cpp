// The conversion driver: its stages, progress values, waits, log lines and failures, and the
// reconversion of a page with its stored palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "coloring/coloring.hpp"
#include "quant/call_distance.hpp"
#include "common/log_recorder.hpp"
#include "support/ext_color.hpp"

namespace {

using tavo::base::Bitmap;
using tavo::base::Color;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

// A 48 x 32 picture of 8 x 8 tiles in varied colours with a little noise, so that it has small
// regions to merge.
Bitmap tiles() {
  // Six tiles across and four down. Pixel 500 is column 20, row 10, so its tile is 2 + 6 x 1 = 8
  // with colour (168, 48, 82). The fixed seed makes every call return the same picture, which
  // tests that call this more than once rely on.
  Bitmap bitmap(48, 32, Bitmap::Config::ARGB_8888);
  std::mt19937 rng(7);
  for (int i = 0; i < 48 * 32; ++i) {
    const int tile = (i % 48) / 8 + 6 * ((i / 48) / 8);
    int r = (tile * 53) % 256, g = (tile * 97 + 40) % 256, b = (tile * 31 + 90) % 256;
    if (rng() % 11 == 0) r = (r + 60) % 256;
    (*bitmap.pixels)[size_t(i)] = Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
  return bitmap;
}

// Copying a Bitmap object leaves both sharing one pixel array, and a conversion writes into that
// array. A test that needs the original pixels afterwards converts a copy made here.
Bitmap copyOf(const Bitmap& b) {
  Bitmap copy(b.width, b.height, b.config);
  *copy.pixels = *b.pixels;
  return copy;
}

bool runsToEnd(engine::Routine routine) { return engine::runToEnd(routine); }

struct Driven {
  std::vector<float> progress;
  std::vector<float> waits;
  std::vector<std::string> stages;  // the stage the page says each waiting step ran
  bool ok = false;
};

// Drives the routine step by step as the frame loop would, noting every wait and stage.
Driven drive(engine::Routine routine, std::vector<float>& progress, const Coloring& page) {
  // The resume that finishes the routine leaves no wait behind, so there is one wait fewer than
  // there are resumes. The progress vector comes by reference because the page's callback fills it
  // during this loop; it is copied into the result only at the end.
  Driven run;
  while (!routine.done()) {
    routine.resume();
    const engine::Wait w = routine.wait();
    if (!routine.done()) {
      EXPECT_EQ(w.kind, engine::Wait::Kind::Seconds);
      run.waits.push_back(w.seconds);
      run.stages.emplace_back(page.currentStage() ? stageLabel(*page.currentStage()) : "none");
    }
  }
  run.progress = progress;
  run.ok = !routine.failed();
  return run;
}

// Keeps the lines holding the marker, in the order logged, and cuts each one after the marker's 11
// characters, so that whatever stands before it does not matter.
std::vector<std::string> coloringLines(const quorvel::testing::LogRecorder& log) {
  std::vector<std::string> lines;
  for (const auto& l : log.lines)
    if (auto at = l.text.find("] Coloring "); at != std::string::npos) lines.push_back(l.text.substr(at + 11));
  return lines;
}

// Regions are compared place by place, so the same regions in another order fail. The size check
// comes first because the loop indexes both lists by the length of the first.
void expectSameRegions(Coloring& a, Coloring& b) {
  ASSERT_EQ(a.groups.size(), b.groups.size());
  for (size_t k = 0; k < a.groups.size(); ++k) {
    ASSERT_EQ(a.groups[k]->colorRgb, b.groups[k]->colorRgb) << k;
    ASSERT_EQ(a.groups[k]->getArea(), b.groups[k]->getArea()) << k;
    ASSERT_EQ(a.groups[k]->getPixels().front().getIndex(), b.groups[k]->getPixels().front().getIndex()) << k;
  }
}

TEST(ConversionDriver, NewPageReportsItsProgressWaitsBetweenStagesAndLogsEachStep) {
  quorvel::testing::LogRecorder log;
  Coloring page;
  std::vector<float> progress;
  const Driven run =
      drive(page.CreateColoring(tiles(), 16, 24, 750.0f, [&](float p) { progress.push_back(p); }), progress, page);
  ASSERT_TRUE(run.ok);

  // The last six values are the region pass's own 0.1, 0.2, 0.4, 0.6, 0.8 and 1.0 squeezed into
  // the final 0.3. They are spelled out as float sums because the vectors are compared exactly,
  // and a rounded literal could differ in the last bit.
  const std::vector<float> expected = {0.1f, 0.1f, 0.6f, 0.7f, 0.7f + 0.3f * 0.1f, 0.7f + 0.3f * 0.2f,
                                       0.7f + 0.3f * 0.4f, 0.7f + 0.3f * 0.6f, 0.7f + 0.3f * 0.8f, 0.7f + 0.3f * 1.0f};
  EXPECT_EQ(run.progress, expected);
  EXPECT_EQ(run.waits, std::vector<float>(9, 0.1f));
  EXPECT_EQ(run.stages, (std::vector<std::string>{"picture", "observations", "quantize", "groups", "clean_groups",
                                                  "join_groups", "points", "clean_points", "curves"}));
  EXPECT_EQ(page.deltaE, "CIEdE76Sqr");
  ASSERT_TRUE(page.palette.has_value());
  EXPECT_GE(page.palette->size(), 1u);

  const std::vector<std::string> lines = coloringLines(log);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Create coloing groups");
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the count open. The counts are compared with each other at the end.
  EXPECT_EQ(lines[1].rfind("Create coloring groups: ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("Clean coloring groups: ", 0), 0u);
  EXPECT_EQ(lines[3], "Join coloring groups: " + std::to_string(page.groups.size()));
  EXPECT_EQ(lines[4], "Create points");
  EXPECT_EQ(lines[5], "Clean points");
  EXPECT_EQ(lines[6], "Interpolate curve paths");
  // Small regions were merged away, so the counts fall from step to step.
  EXPECT_GT(std::stoul(lines[1].substr(24)), std::stoul(lines[2].substr(23)));
}

TEST(ConversionDriver, PosterisesTheCallersPixelsInPlaceWithPaletteColours) {
  Coloring page;
  Bitmap bitmap = tiles();
  ASSERT_TRUE(runsToEnd((page.CreateColoring(bitmap, 16, 24, 750.0f, nullptr))));
  // The pointers are compared, not the contents: the page works on the caller's own array.
  EXPECT_EQ(page.bitmap.pixels, bitmap.pixels);
  std::vector<Color> paletteColours;
  // The palette is stored as Lab triples and the pixels as RGB colours, so each entry is converted
  // before it can be looked up.
  for (const auto& c : *page.palette)
    paletteColours.push_back(tavo::base::ExtColor::fromIntARGB(
        {}, tavo::base::color::ColorLAB::lab2rgb(tavo::base::color::ColorLAB(c[0], c[1], c[2]))));
  for (const Color& px : *bitmap.pixels)
    EXPECT_NE(std::find(paletteColours.begin(), paletteColours.end(), px), paletteColours.end());
  for (const ColoringGroup* g : page.groups)
    EXPECT_NE(std::find(paletteColours.begin(), paletteColours.end(), g->colorRgb), paletteColours.end());
}

TEST(ConversionDriver, RestoredPageGetsTheSameRegionsInTheSameOrderAndItsFillBits) {
  const Bitmap original = tiles();
  Coloring first;
  // The first conversion overwrites the pixels it is given, so it gets a copy and the second one
  // can start from the same untouched picture.
  ASSERT_TRUE(runsToEnd((first.CreateColoring(copyOf(original), 16, 24, 750.0f, nullptr))));
  // Filling every third region leaves a mixture, so a restore that filled all of them or none
  // would fail.
  for (size_t k = 0; k < first.groups.size(); k += 3) first.groups[k]->Fill(true);

  Coloring restored;
  restored.palette = first.palette;
  restored.deltaE = first.deltaE;
  // The bits are handed over while the page has no regions yet; they are compared after
  // UpdateProgress has run on the finished ones.
  restored.SetProgress(first.GetProgressForStore());
  std::vector<float> progress;
  const Driven run =
      drive(restored.CreateColoring(copyOf(original), [&](float p) { progress.push_back(p); }), progress, restored);
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(run.progress, (std::vector<float>{0.1f, 0.5f * 0.2f, 0.5f * 1.0f, 0.4f, 0.5f, 0.5f + 0.5f * 0.1f,
                                              0.5f + 0.5f * 0.2f, 0.5f + 0.5f * 0.4f, 0.5f + 0.5f * 0.6f,
                                              0.5f + 0.5f * 0.8f, 0.5f + 0.5f * 1.0f}));
  EXPECT_EQ(run.waits, std::vector<float>(8, 0.1f));
  EXPECT_EQ(run.stages, (std::vector<std::string>{"observations", "quantize", "groups", "clean_groups", "join_groups",
                                                  "points", "clean_points", "curves"}));

  EXPECT_EQ(*restored.bitmap.pixels, *first.bitmap.pixels);
  EXPECT_EQ(restored.palette, first.palette);
  expectSameRegions(first, restored);
  restored.UpdateProgress();
  for (size_t k = 0; k < first.groups.size(); ++k) EXPECT_EQ(restored.groups[k]->IsFill(), first.groups[k]->IsFill());
}

TEST(ConversionDriver, RegionPassAloneRunsTheRegionStagesOnThePosterisedPicture) {
  Coloring page;
  Bitmap bitmap = tiles();
  ASSERT_TRUE(runsToEnd((page.CreateColoring(bitmap, 16, 24, 750.0f, nullptr))));
  Coloring again;
  again.bitmap = copyOf(bitmap);
  std::vector<float> progress;
  // The metric is the one the first conversion used, since another could merge regions
  // differently. Run alone, the pass reports its progress unscaled from 0.1 to 1.
  const Driven run = drive(again.CreateColoring(std::make_shared<tavo::base::color::CallDistanceCIEdE76Sqr>(),
                                                [&](float p) { progress.push_back(p); }),
                           progress, again);
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(run.progress, (std::vector<float>{0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
  EXPECT_EQ(run.stages, (std::vector<std::string>{"groups", "clean_groups", "join_groups", "points", "clean_points",
                                                  "curves"}));
  expectSameRegions(page, again);
}

TEST(ConversionDriver, FixedPaletteChoosesItsMetricByName) {
  struct Case {
    const char* stored;
    const char* chosen;
  };
  // The stored name is kept when it is one of the four known metrics. Any other, such as HSL,
  // falls back to CIEdE76Sqr, and the page's name is overwritten with the one really used.
  const Case cases[] = {{"LabCustomV3", "LabCustomV3"}, {"CIEdE2000", "CIEdE2000"}, {"CIEdE76", "CIEdE76"},
                        {"CIEdE76Sqr", "CIEdE76Sqr"},   {"HSL", "CIEdE76Sqr"},        {"", "CIEdE76Sqr"}};
  for (const Case& c : cases) {
    Coloring page;
    page.deltaE = c.stored;
    ASSERT_TRUE(runsToEnd((
        page.CreateColoring(tiles(), Coloring::PaletteLab{{20, 10, 10}, {60, -20, 30}, {90, 0, 0}}, nullptr))))
        << c.stored;
    EXPECT_EQ(page.deltaE, c.chosen);
    EXPECT_EQ(page.palette->size(), 3u);
  }
}

TEST(ConversionDriver, ExactCountConversionGivesThatManyColours) {
  Coloring page;
  ASSERT_TRUE(runsToEnd((page.CreateColoring(tiles(), 5, 750.0f, nullptr))));
  EXPECT_EQ(page.palette->size(), 5u);
  // Only an upper bound: the page's list of colours may be shorter than its palette.
  EXPECT_LE(page.GetColors().size(), 5u);
}

TEST(ConversionDriver, AFailingStageEndsTheRoutineAndKeepsTheStateReached) {
  struct Case {
    const char* name;
    std::function<engine::Routine(Coloring&)> start;
  };
  Bitmap damaged = tiles();
  // That leaves 1535 pixels for a size of 48 x 32 = 1536. Width and height still claim the full
  // picture.
  damaged.pixels->pop_back();  // fewer pixels than its size says
  const Case cases[] = {
      {"restored record without a palette", [](Coloring& p) { return p.CreateColoring(tiles(), nullptr); }},
      {"empty palette", [](Coloring& p) { return p.CreateColoring(tiles(), Coloring::PaletteLab{}, nullptr); }},
      {"region pass without a metric",
       [](Coloring& p) {
         p.bitmap = tiles();
         return p.CreateColoring(Coloring::DeltaE(), nullptr);
       }},
      {"region pass on a damaged picture",
       [&damaged](Coloring& p) {
         p.bitmap = damaged;
         return p.CreateColoring(std::make_shared<tavo::base::color::CallDistanceCIEdE76Sqr>(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    Coloring page;
    // The routine works on the page, so the page is declared first and outlives it.
    engine::Routine routine = c.start(page);
    EXPECT_FALSE(engine::runToEnd(routine)) << c.name;
    EXPECT_TRUE(routine.failed());
    // Whatever the cause, a failed run leaves no regions behind, while the picture stays on the
    // page, even when it is the palette that is unusable.
    EXPECT_TRUE(page.groups.empty());
    EXPECT_NE(page.bitmap.pixels, nullptr);
  }
}

}  // namespace
