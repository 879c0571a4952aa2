/*
 * Tests colour clustering from the choice of starting centroids to the finished model, with small
 * hand-made pictures whose result can be worked out. InitUnique picks centroids by a distance
 * threshold, kmeansStep moves them to the means of their pixels, and quantize joins both with
 * progress calls and log lines. The logged messages serve as a trace of the passes and steps
 * taken, so many tests compare them as well as the model. The fixture fixes the wall clock, which
 * makes the logged durations 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/log_recorder.hpp"
#include "engine/wall_clock.hpp"
#include "quant/call_distance.hpp"
#include "quant/kmeanspp.hpp"

namespace {

using namespace tavo::base::color;

std::shared_ptr<const Observations> observationsOf(std::vector<Vec3> values) {
  return std::make_shared<const Observations>(std::span<const Vec3>(values));
}

// Observations of `copies` pixels of each colour, interleaved.
std::shared_ptr<const Observations> repeated(const std::vector<Vec3>& colours, int copies) {
  std::vector<Vec3> values;
  // Whole rounds of the colours are appended, so observation i has colour i % colours.size(); the
  // assignment checks rely on this order.
  for (int i = 0; i < copies; ++i) values.insert(values.end(), colours.begin(), colours.end());
  return observationsOf(values);
}

// The KMeanspp messages logged, without their time stamps.
std::vector<std::string> messages(const quorvel::testing::LogRecorder& log) {
  std::vector<std::string> out;
  // The spaces around the name are part of the search, and lines without this tag are left out.
  const std::string tag = " KMeanspp ";
  for (const auto& line : log.lines) {
    const auto at = line.text.find(tag);
    if (at != std::string::npos) out.push_back(line.text.substr(at + tag.size()));
  }
  return out;
}

class KMeansTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::WallClock::setFixed(1'000'000); }
  // The clock source is global state, so it is put back after each test to keep the fixed time out
  // of others.
  void TearDown() override { engine::WallClock::setSource({}); }

  CallDistanceCIEdE76Sqr metric;
  quorvel::testing::LogRecorder log;
};

TEST_F(KMeansTest, ClosestCentroidTiesGoToTheLowestIndex) {
  // Entries 1 and 3 are equal on purpose, so a tie exists even at distance 0.
  const std::vector<Vec3> centroids{{10, 0, 0}, {0, 0, 0}, {20, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(KMeanspp::findClosestCentroid(centroids, {10, 0, 0}, metric), 0);
  // Both squared distances are 25; a later centroid has to be strictly closer to win.
  EXPECT_EQ(KMeanspp::findClosestCentroid(centroids, {5, 0, 0}, metric), 0);  // 0 and 1 tie
  EXPECT_EQ(KMeanspp::findClosestCentroid(centroids, {1, 0, 0}, metric), 1);  // 1 and 3 tie
  EXPECT_EQ(KMeanspp::findClosestCentroid(centroids, {16, 0, 0}, metric), 2);
  // With no centroids there is no valid index to return, so the call throws.
  EXPECT_THROW(KMeanspp::findClosestCentroid({}, {0, 0, 0}, metric), std::out_of_range);
  const auto observations = observationsOf({{5, 0, 0}, {1, 0, 0}, {30, 0, 0}});
  EXPECT_EQ(KMeanspp::assignClusters(centroids, *observations, metric),
            (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(KMeansTest, CentroidIsTheFloatMeanInOrder) {
  // 1e8 + 1 + 1 loses both ones in float arithmetic; the mean is taken from that sum.
  const std::vector<Vec3> cluster{{1e8f, 1, 2}, {1, 2, 4}, {1, 3, 6}};
  // Near 1e8 neighbouring floats are 8 apart, so adding 1 leaves the sum at 1e8. Summing in
  // double, or in another order, could give a different first component.
  const Vec3 mean = KMeanspp::calculateCentroid(cluster);
  EXPECT_EQ(mean[0], 1e8f / 3.0f);
  EXPECT_EQ(mean[1], 2.0f);
  EXPECT_EQ(mean[2], 4.0f);
  EXPECT_THROW(KMeanspp::calculateCentroid({}), std::out_of_range);
}

TEST_F(KMeansTest, StepMovesCentroidsToTheirMeansAndAnEmptyClusterStays) {
  const auto observations = observationsOf({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}, {14, 0, 0}});
  // Centroid 2 has no observation: it keeps its place.
  const DataModel model(observations, {{1, 0, 0}, {11, 0, 0}, {90, 9, 9}}, {0, 0, 1, 1});
  // The means are (0 + 2) / 2 = 1 and (10 + 14) / 2 = 12. Dividing by the pixel count of the third
  // cluster would be a division by zero, which is why it has to be left alone.
  const DataModel next = KMeanspp::kmeansStep(model, metric);
  EXPECT_EQ(next.centroids, (std::vector<Vec3>{{1, 0, 0}, {12, 0, 0}, {90, 9, 9}}));
  EXPECT_EQ(next.assignments, (std::vector<int32_t>{0, 0, 1, 1}));
  // This compares pointers: the step passes on the same observations object.
  EXPECT_EQ(next.observations, observations);

  // Assignment 1 names a second centroid, but the model has only one.
  const DataModel broken(observations, {{1, 0, 0}}, {0, 0, 1, 0});
  EXPECT_THROW(KMeanspp::kmeansStep(broken, metric), std::out_of_range);
}

TEST_F(KMeansTest, RangeScanKeepsExactlyMinColorFarColours) {
  // A 4 x 4 lattice 30 units apart: every pair differs by more than 750 squared.
  std::vector<Vec3> colours;
  for (int i = 0; i < 16; ++i)
    colours.push_back({50.0f, -45.0f + 30.0f * static_cast<float>(i / 4),
                       -45.0f + 30.0f * static_cast<float>(i % 4)});
  // Neighbours are 30 * 30 = 900 apart, above 750, so the first pass keeps all 16 colours and
  // drops the copies at distance 0. 16 is the lower bound of the range, so one pass is enough.
  const DataModel model = KMeanspp::InitUnique(repeated(colours, 3), 750.0f, 16, 24, metric);
  // Centroids come out in the order in which their colours first appear.
  EXPECT_EQ(model.centroids, colours);
  EXPECT_EQ(messages(log), (std::vector<std::string>{"Init color 16 with distance 750."}));
  for (std::size_t i = 0; i < model.assignments.size(); ++i)
    EXPECT_EQ(model.assignments[i], static_cast<int32_t>(i % 16));
}

TEST_F(KMeansTest, FewerColoursThanMinColorStillEnds) {
  // Three colours in 300 pixels: the threshold walks down to -50, where every pixel is kept;
  // it would go back to 50, so the search stops and keeps the pass closest to 16..24.
  const auto observations = repeated({{20, 0, 0}, {50, 30, 0}, {80, -30, 20}}, 100);
  // The pass with 3 colours misses the range by 16 - 3 = 13, the one with 300 by 300 - 24 = 276,
  // so the 3 colours win.
  const DataModel model = KMeanspp::InitUnique(observations, 750.0f, 16, 24, metric);
  EXPECT_EQ(model.centroids, (std::vector<Vec3>{{20, 0, 0}, {50, 30, 0}, {80, -30, 20}}));
  std::vector<std::string> expected;
  // Eight passes are expected here, from 750 down to 50 in steps of 100, the Step of this metric.
  for (int d = 750; d > 0; d -= 100)
    expected.push_back("Init color 3 with distance " + std::to_string(d) + ".");
  expected.push_back("Init color 300 with distance -50.");
  EXPECT_EQ(messages(log), expected);
}

TEST_F(KMeansTest, TinyPictureWithNegativeThresholdKeepsEveryPixel) {
  // 20 pixels of 2 colours: at -50 all 20 are kept, which lies in range.
  const auto observations = repeated({{20, 0, 0}, {60, 0, 0}}, 10);
  // The passes at 150 and 50 find only 2 colours. At -50 even a copy at distance 0 is farther than
  // the threshold, so nothing is dropped.
  const DataModel model = KMeanspp::InitUnique(observations, 150.0f, 16, 24, metric);
  EXPECT_EQ(model.centroids.size(), 20u);
  EXPECT_EQ(messages(log).back(), "Init color 20 with distance -50.");
  // Equal centroids: every pixel goes to the first of its colour.
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(model.assignments[i], static_cast<int32_t>(i % 2));
  // Only the first two centroids own pixels, and their means equal their colours; the other 18 are
  // empty clusters and stay.
  const DataModel next = KMeanspp::kmeansStep(model, metric);
  EXPECT_EQ(next.centroids, model.centroids);
}

TEST_F(KMeansTest, CountJumpingOverTheRangeKeepsTheEarlierOfEqualGaps) {
  // At 250 and above one colour is kept, below 225 all three: the range 2..2 is never met.
  const auto observations = observationsOf({{50, 0, 0}, {65, 0, 0}, {35, 0, 0}});
  // The second and third colours are 225 from the first. That is below 250, so one colour is kept;
  // at 150 all three are, being 900 from each other. Counts 1 and 3 both miss 2 by one, and the
  // earlier pass wins.
  const DataModel model = KMeanspp::InitUnique(observations, 250.0f, 2, 2, metric);
  EXPECT_EQ(model.centroids, (std::vector<Vec3>{{50, 0, 0}}));
  EXPECT_EQ(messages(log), (std::vector<std::string>{"Init color 1 with distance 250.",
                                                     "Init color 3 with distance 150."}));
}

TEST_F(KMeansTest, ThresholdSearchStopsAfter64Passes) {
  // A NaN threshold never repeats and never meets the range.
  const auto observations = observationsOf({{50, 0, 0}, {65, 0, 0}});
  // Taking a step from NaN gives NaN again, and NaN is not equal even to itself, so a check for
  // repeated thresholds cannot end the search. Only the limit on passes does.
  const DataModel model = KMeanspp::InitUnique(observations, std::nanf(""), 5, 6, metric);
  EXPECT_EQ(messages(log).size(), 64u);
  EXPECT_EQ(model.centroids.size(), 2u);
}

TEST_F(KMeansTest, ExactCountSearch) {
  std::vector<Vec3> values;
  // The first components are at least 2.5 apart, so squared distances are at least 6.25 and exceed
  // the starting threshold of 1.
  for (int i = 0; i < 40; ++i)
    values.push_back({static_cast<float>(i * 2.5), static_cast<float>((i * 7) % 11), 0});
  const DataModel model = KMeanspp::InitUnique(observationsOf(values), 5, 1.0f, metric);
  // The first pass stops as soon as a sixth colour is kept.
  const auto lines = messages(log);
  // The check comes before front(), which is undefined on an empty vector. Two lines are the least
  // possible, since the first pass ends with 6 colours instead of 5.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "DistSmall: 0 < DistCurr: 1 < DistBig: 0; CountRes: 6;");
  EXPECT_EQ(model.centroids.size(), 5u);
}

TEST_F(KMeansTest, ExactCountWithFewerColoursReturnsThemAll) {
  const auto observations = repeated({{20, 0, 0}, {50, 30, 0}, {80, -30, 20}}, 4);
  // Five colours are asked for but only three exist; the search must end and return these instead
  // of filling up with copies.
  const DataModel model = KMeanspp::InitUnique(observations, 5, 1.0f, metric);
  EXPECT_EQ(model.centroids, (std::vector<Vec3>{{20, 0, 0}, {50, 30, 0}, {80, -30, 20}}));
  // A requested count of zero is refused with an exception.
  EXPECT_THROW(KMeanspp::InitUnique(observations, 0, 1.0f, metric), std::invalid_argument);
}

TEST_F(KMeansTest, QuantizeRangeReportsProgressAndLogs) {
  std::vector<Vec3> values;
  for (int i = 0; i < 200; ++i)
    values.push_back({static_cast<float>(i % 100), static_cast<float>((i * 37) % 90 - 45),
                      static_cast<float>((i * 11) % 60 - 30)});
  auto shared = std::make_shared<CallDistanceCIEdE76Sqr>();
  // The metric returns squared distances, so the limit is squared too: 2.3 * 2.3 = 5.29.
  ConvergedCentroidDelta converged(5.29f, shared);
  std::vector<float> progress;
  const DataModel model = KMeanspp::quantize(observationsOf(values), 750.0f, 4, 8, 10, *shared,
                                             converged, [&](float p) { progress.push_back(p); });
  ASSERT_GE(progress.size(), 4u);
  EXPECT_EQ(progress[0], 0.05f);
  EXPECT_EQ(progress[1], 0.2f);
  EXPECT_EQ(progress[2], 0.3f);
  // The first value in this loop is 0.3 + 0.05 * 1. Exact equality holds only if the value is
  // computed by multiplication, because adding 0.05 repeatedly would round differently.
  for (std::size_t i = 3; i + 1 < progress.size(); ++i)
    EXPECT_EQ(progress[i], 0.3f + 0.05f * static_cast<float>(i - 2));
  EXPECT_EQ(progress.back(), 1.0f);
  const auto lines = messages(log);
  EXPECT_EQ(lines.front(), "Start");
  const std::size_t steps = progress.size() - 3;  // 0.3, 0.35, ... one per k-means step
  // This must hold before the subtraction below, which is unsigned and would wrap around. The 4
  // stands for the start line, at least one search pass, the palette line and the end line.
  ASSERT_GE(lines.size(), steps + 4);
  const std::size_t passes = lines.size() - 3 - steps;
  for (std::size_t i = 1; i <= passes; ++i)
    EXPECT_EQ(lines[i].substr(0, 11), "Init color ") << lines[i];
  EXPECT_EQ(lines[1 + passes], "Init palette with " + std::to_string(model.centroids.size()) +
                                   " colors success as 0 ms.");
  for (std::size_t s = 0; s < steps; ++s)
    EXPECT_EQ(lines[2 + passes + s], "Iteration " + std::to_string(s) + " as 0 ms.");
  EXPECT_EQ(lines.back(), "Success time: 0");
  EXPECT_GE(model.centroids.size(), 4u);
  EXPECT_LE(model.centroids.size(), 8u);
  // The model returned must pair its assignments with its final centroids, not with those before
  // the last move.
  EXPECT_EQ(model.assignments,
            KMeanspp::assignClusters(model.centroids, *model.observations, *shared));
}

TEST_F(KMeansTest, IterationsStopAtTheCap) {
  // A test that never converges: exactly maximumIterations + 1 steps.
  class Never final : public IConverged {
   public:
    bool converged(const DataModel&, const DataModel&) override { return false; }
  } never;
  std::vector<Vec3> values;
  for (int i = 0; i < 50; ++i) values.push_back({static_cast<float>(i * 2), 0, 0});
  std::vector<float> progress;
  // The arguments 3 and 4 are the number of colours and the iteration cap.
  KMeanspp::quantize(observationsOf(values), 3, 4, metric, never,
                     [&](float p) { progress.push_back(p); });
  std::vector<float> expected{0.05f, 0.2f, 0.3f};
  // The 0.3 above already belongs to the first step, so these four values bring the steps to five
  // for a cap of 4.
  for (int i = 1; i <= 4; ++i) expected.push_back(0.3f + 0.05f * static_cast<float>(i));
  expected.push_back(1.0f);
  EXPECT_EQ(progress, expected);
  // This message form belongs to the search for an exact count; the range search logs "Init color"
  // instead.
  EXPECT_EQ(messages(log)[1].substr(0, 11), "DistSmall: ");
  EXPECT_TRUE(log.contains("KMeanspp palette with 3 colors success as 0 ms."));
}

TEST_F(KMeansTest, AConvergenceTestOfItsOwnSeesEveryModelsAssignments) {
  // The library's own test reads only centroids, so its steps may skip the assignments; a test
  // of the caller's must get them, for both models of every comparison.
  class Checking final : public IConverged {
   public:
    bool converged(const DataModel& a, const DataModel& b) override {
      for (const DataModel* m : {&a, &b}) {
        // Once complete is false it stays false, so a single bad model is remembered to the end.
        // The size is checked first, and the assignments are recomputed only if it fits.
        complete = complete && m->assignments.size() == m->observations->size();
        if (complete)
          complete =
              m->assignments == KMeanspp::assignClusters(m->centroids, *m->observations, metric);
      }
      ++tests;
      // Never reporting convergence makes the run go on to its cap, so as many models as possible
      // are examined.
      return false;
    }
    CallDistanceCIEdE76Sqr metric;
    bool complete = true;
    int tests = 0;
  } checking;
  std::vector<int32_t> argb;
  // The product wraps modulo 2 to the 32nd and the shift leaves 24 bits, which scatters the 3000
  // colours widely; the alpha byte is set separately.
  for (int i = 0; i < 3000; ++i)
    argb.push_back(static_cast<int32_t>(0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8)));
  const auto observations = std::make_shared<const Observations>(Observations::fromArgb(argb));
  // The empty callback shows that progress reporting is optional.
  const DataModel model = KMeanspp::quantize(observations, 750.0f, 16, 24, 5, metric, checking, {});
  EXPECT_EQ(checking.tests, 5);
  EXPECT_TRUE(checking.complete);
  EXPECT_EQ(model.assignments, KMeanspp::assignClusters(model.centroids, *observations, metric));
}

TEST_F(KMeansTest, FixedPaletteAssignsAndKeepsTheCentroids) {
  const std::vector<Vec3> palette{{10, 0, 0}, {50, 20, 20}, {90, 0, -10}};
  const auto observations = observationsOf({{12, 1, 0}, {88, 0, -8}, {47, 18, 25}, {30, 10, 10}});
  std::vector<float> progress;
  const DataModel model =
      KMeanspp::quantize(observations, palette, metric, [&](float p) { progress.push_back(p); });
  // A k-means step would move the first entry to {21, 5.5, 5}, the mean of its two pixels; a given
  // palette has to stay as it is.
  EXPECT_EQ(model.centroids, palette);
  // The last observation is 600 from both the first and the second entry: the first wins.
  EXPECT_EQ(model.assignments, (std::vector<int32_t>{0, 2, 1, 0}));
  EXPECT_EQ(model.observations, observations);
  // There is no colour search and no iteration here, so only two progress values are reported.
  EXPECT_EQ(progress, (std::vector<float>{0.2f, 1.0f}));
  EXPECT_EQ(messages(log), (std::vector<std::string>{"Start", "Success time: 0 ms."}));
}

TEST_F(KMeansTest, EmptyPictureGivesAnEmptyModel) {
  auto shared = std::make_shared<CallDistanceCIEdE76Sqr>();
  ConvergedCentroidDelta converged(5.29f, shared);
  const DataModel model =
      KMeanspp::quantize(observationsOf({}), 750.0f, 16, 24, 10, *shared, converged, {});
  // No pixels means no centroids and no assignments, and the run ends without an exception.
  EXPECT_TRUE(model.centroids.empty());
  EXPECT_TRUE(model.assignments.empty());
}

}  // namespace
