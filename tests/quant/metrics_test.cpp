/*
 * Checks the colour difference metrics with pairs whose distance is known, and the convergence
 * test built on them. The metrics share the IDeltaE interface, so tables of cases can run them
 * through one loop; intermediate values such as SC, SH and the hue helpers are also checked on
 * their own. Exact comparison is used for simple sums of squares, tolerances for formulas with
 * roots and angles. The last test ties a metric to a limit and checks on which side equality
 * falls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "quant/call_distance.hpp"
#include "quant/data_model.hpp"

namespace {

using namespace tavo::base::color;

// The reference is not const because a metric may keep state: CallDistanceCIEdE94 leaves its last
// weights in SC and SH. Vec3 parameters let callers write the colours as brace lists.
float distanceOf(IDeltaE& metric, Vec3 p, Vec3 q) { return metric.distance(p, q); }

TEST(Metrics, IdsAndSteps) {
  struct Case {
    std::unique_ptr<IDeltaE> metric;
    const char* id;
    float step;
  };
  // The cases own their metrics through unique_ptr and cannot be copied, so the loop below takes
  // them by reference.
  Case cases[] = {
      {std::make_unique<CallDistanceCIEdE76>(), "CIEdE76", 10},
      {std::make_unique<CallDistanceCIEdE76Sqr>(), "CIEdE76Sqr", 100},
      {std::make_unique<CallDistanceCIEdE94>(CallDistanceCIEdE94::Type::GraphicArts),
       "CIEdE94Graphic", 10},
      {std::make_unique<CallDistanceCIEdE94>(CallDistanceCIEdE94::Type::Textiles), "CIEdE94Textil",
       10},
      {std::make_unique<CallDistanceCIEdE2000>(), "CIEdE2000", 10},
      {std::make_unique<CallDistanceHSL>(), "HSL", 100},
      {std::make_unique<CallDistanceLabCustom>(), "LabCustom", 100},
      {std::make_unique<CallDistanceLabCustomV2>(), "LabCustomV2", 100},
      {std::make_unique<CallDistanceLabCustomV3>(), "LabCustomV3", 100},
      {std::make_unique<CallDistanceLabCustomV4>(), "LabCustomV4", 3},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.metric->GetId(), c.id);
    // The step is the amount by which the threshold search of InitUnique moves: with 100 it goes
    // from 750 to 650.
    EXPECT_EQ(c.metric->Step(), c.step) << c.id;
    // Equal inputs must give exactly 0, whichever colour space the metric is meant for.
    EXPECT_EQ(distanceOf(*c.metric, {40, 10, -5}, {40, 10, -5}), 0.0f) << c.id;
    const std::vector<float> shortArray{1.0f, 2.0f};
    const std::vector<float> full{1.0f, 2.0f, 3.0f};
    // Two components are too few for any of these metrics. Only the common base class is required
    // here, so the exact exception type may differ between them.
    EXPECT_THROW(c.metric->distance(shortArray, full), std::exception) << c.id;
  }
  EXPECT_EQ(CIEdE::CIEdE94, "CIEdE94");
}

TEST(Metrics, Cie1976) {
  CallDistanceCIEdE76 plain;
  CallDistanceCIEdE76Sqr squared;
  EXPECT_EQ(distanceOf(plain, {0, 0, 0}, {3, 4, 0}), 5.0f);
  EXPECT_EQ(distanceOf(squared, {0, 0, 0}, {3, 4, 0}), 25.0f);
  EXPECT_EQ(distanceOf(squared, {50, 10, 10}, {51, 10, 10}), 1.0f);
  // The float result must be exactly 5.29f, since the convergence test below uses that value as
  // its limit and a rounding error upwards would count as movement.
  EXPECT_EQ(distanceOf(squared, {50, 10, 0}, {50, 10, -2.3f}), 5.29f);
  EXPECT_EQ(distanceOf(squared, {0, 0, 0}, {0, 2.3f, 0}), 5.29f);
}

TEST(Metrics, Cie1994WeighsByTheReferenceChroma) {
  CallDistanceCIEdE94 graphic(CallDistanceCIEdE94::Type::GraphicArts);
  CallDistanceCIEdE94 textiles(CallDistanceCIEdE94::Type::Textiles);
  EXPECT_FLOAT_EQ(distanceOf(graphic, {50, 0, 0}, {40, 0, 0}), 10.0f);
  // The textile form halves the lightness term: 10 / 2 = 5.
  EXPECT_FLOAT_EQ(distanceOf(textiles, {50, 0, 0}, {40, 0, 0}), 5.0f);
  // Chroma difference, weighted by the first colour's chroma only.
  EXPECT_FLOAT_EQ(distanceOf(graphic, {50, 30, 0}, {50, 0, 0}), 30.0f / 2.35f);
  // The reference chroma is 30, so SC = 1 + 0.045 * 30 = 2.35. The next call overwrites it, so it
  // has to be read here.
  EXPECT_FLOAT_EQ(graphic.SC, 2.35f);
  // With the colours swapped the reference is grey, its weight is 1 and the full 30 remains. This
  // metric is therefore not symmetric.
  EXPECT_FLOAT_EQ(distanceOf(graphic, {50, 0, 0}, {50, 30, 0}), 30.0f);
  EXPECT_FLOAT_EQ(graphic.SC, 1.0f);
  // Hue difference at equal chroma.
  EXPECT_FLOAT_EQ(distanceOf(graphic, {50, 10, 0}, {50, 0, 10}), std::sqrt(200.0f) / 1.15f);
  // Both chromas are 10, so the whole distance sqrt(200) is hue. SH = 1 + 0.015 * 10 = 1.15 for
  // graphic arts, and 1 + 0.014 * 10 = 1.14 for textiles.
  EXPECT_FLOAT_EQ(graphic.SH, 1.15f);
  EXPECT_FLOAT_EQ(distanceOf(textiles, {50, 10, 0}, {50, 0, 10}), std::sqrt(200.0f) / 1.14f);
}

// Sharma, Wu and Dalal (2005), table 1: every pair with its published difference.
TEST(Metrics, Ciede2000SharmaPairs) {
  struct Pair {
    Vec3 p, q;
    float expected;
  };
  // Pairs 9 to 12 differ only in the last digit of one b value, yet the result jumps from 7.1792
  // to 7.2195. The two hues lie almost opposite each other, and at 0.0011 their difference passes
  // 180 degrees, which moves the mean hue to the other side.
  const Pair pairs[] = {
      {{50.0000f, 2.6772f, -79.7751f}, {50.0000f, 0.0000f, -82.7485f}, 2.0425f},
      {{50.0000f, 3.1571f, -77.2803f}, {50.0000f, 0.0000f, -82.7485f}, 2.8615f},
      {{50.0000f, 2.8361f, -74.0200f}, {50.0000f, 0.0000f, -82.7485f}, 3.4412f},
      {{50.0000f, -1.3802f, -84.2814f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000f},
      {{50.0000f, -1.1848f, -84.8006f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000f},
      {{50.0000f, -0.9009f, -85.5211f}, {50.0000f, 0.0000f, -82.7485f}, 1.0000f},
      {{50.0000f, 0.0000f, 0.0000f}, {50.0000f, -1.0000f, 2.0000f}, 2.3669f},
      {{50.0000f, -1.0000f, 2.0000f}, {50.0000f, 0.0000f, 0.0000f}, 2.3669f},
      {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0009f}, 7.1792f},
      {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0010f}, 7.1792f},
      {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0011f}, 7.2195f},
      {{50.0000f, 2.4900f, -0.0010f}, {50.0000f, -2.4900f, 0.0012f}, 7.2195f},
      {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0009f, -2.4900f}, 4.8045f},
      {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0010f, -2.4900f}, 4.8045f},
      {{50.0000f, -0.0010f, 2.4900f}, {50.0000f, 0.0011f, -2.4900f}, 4.7461f},
      {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 0.0000f, -2.5000f}, 4.3065f},
      {{50.0000f, 2.5000f, 0.0000f}, {73.0000f, 25.0000f, -18.0000f}, 27.1492f},
      {{50.0000f, 2.5000f, 0.0000f}, {61.0000f, -5.0000f, 29.0000f}, 22.8977f},
      {{50.0000f, 2.5000f, 0.0000f}, {56.0000f, -27.0000f, -3.0000f}, 31.9030f},
      {{50.0000f, 2.5000f, 0.0000f}, {58.0000f, 24.0000f, 15.0000f}, 19.4535f},
      {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.1736f, 0.5854f}, 1.0000f},
      {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2972f, 0.0000f}, 1.0000f},
      {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 1.8634f, 0.5757f}, 1.0000f},
      {{50.0000f, 2.5000f, 0.0000f}, {50.0000f, 3.2592f, 0.3350f}, 1.0000f},
      {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
      {{63.0109f, -31.0961f, -5.8663f}, {62.8187f, -29.7946f, -4.0864f}, 1.2630f},
      {{61.2901f, 3.7196f, -5.3901f}, {61.4292f, 2.2480f, -4.9620f}, 1.8731f},
      {{35.0831f, -44.1164f, 3.7933f}, {35.0232f, -40.0716f, 1.5901f}, 1.8645f},
      {{22.7233f, 20.0904f, -46.6940f}, {23.0331f, 14.9730f, -42.5619f}, 2.0373f},
      {{36.4612f, 47.8580f, 18.3852f}, {36.2715f, 50.5065f, 21.2231f}, 1.4146f},
      {{90.8027f, -2.0831f, 1.4410f}, {91.1528f, -1.6435f, 0.0447f}, 1.4441f},
      {{90.9257f, -0.5406f, -0.9208f}, {88.6381f, -0.8985f, -0.7239f}, 1.5381f},
      {{6.7747f, -0.2908f, -2.4247f}, {5.8714f, -0.0985f, -2.2286f}, 0.6377f},
      {{2.0776f, 0.0795f, -1.1350f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
  };
  CallDistanceCIEdE2000 metric;
  // Both orders are tested because this formula is symmetric, unlike the 1994 one; the tolerance
  // matches the four published decimals.
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    EXPECT_NEAR(distanceOf(metric, pairs[i].p, pairs[i].q), pairs[i].expected, 1e-4f)
        << "pair " << i + 1;
    EXPECT_NEAR(distanceOf(metric, pairs[i].q, pairs[i].p), pairs[i].expected, 1e-4f)
        << "pair " << i + 1;
  }
}

TEST(Metrics, Ciede2000GreysDifferOnlyInLightness) {
  // The mean lightness is 55, so 25 is (55 - 50) squared and 45 is 20 + 25. SL is about 1.0559 and
  // the distance about 9.47.
  CallDistanceCIEdE2000 metric;
  // Lightness term alone: 10 / SL with SL = 1 + 0.015 * 25 / sqrt(45).
  EXPECT_NEAR(distanceOf(metric, {50, 0, 0}, {60, 0, 0}), 10.0 / (1.0 + 0.375 / std::sqrt(45.0)),
              1e-5);
  EXPECT_EQ(distanceOf(metric, {33, 0, 0}, {33, 0, 0}), 0.0f);
}

TEST(Metrics, Ciede2000Parts) {
  Ciede2000 c;
  // A grey has no hue, so 0 is fixed for it. Otherwise the angle is kept between 0 and 360, which
  // turns -90 into 270.
  EXPECT_EQ(c.hp_f(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(c.hp_f(1, 0), 90.0);
  EXPECT_DOUBLE_EQ(c.hp_f(-1, 0), 270.0);
  // One chroma is 0, so the hue difference is 0 although the angles are 190 apart.
  EXPECT_DOUBLE_EQ(c.dhp_f(0, 5, 10, 200), 0.0);
  EXPECT_DOUBLE_EQ(c.dhp_f(1, 1, 10, 100), 90.0);
  // The shorter way round is taken: 290 - 360 = -70, and in the next line -290 + 360 = 70.
  EXPECT_DOUBLE_EQ(c.dhp_f(1, 1, 10, 300), -70.0);
  EXPECT_DOUBLE_EQ(c.dhp_f(1, 1, 300, 10), 70.0);
  // If one chroma is 0 the hues are added without halving, 10 + 20 = 30; with two real hues the
  // mean is 15.
  EXPECT_DOUBLE_EQ(c.a_hp_f(0, 1, 10, 20), 30.0);
  EXPECT_DOUBLE_EQ(c.a_hp_f(1, 1, 10, 20), 15.0);
  // For hues more than 180 apart the mean goes across 0: a sum below 360 gets 360 added, (310 +
  // 360) / 2 = 335, a larger one gets it taken off, (400 - 360) / 2 = 20.
  EXPECT_DOUBLE_EQ(c.a_hp_f(1, 1, 10, 300), 335.0);
  EXPECT_DOUBLE_EQ(c.a_hp_f(1, 1, 100, 300), 20.0);
  // Comparisons with NaN are false, so no branch fits and the helper throws instead of returning a
  // number.
  EXPECT_THROW(c.dhp_f(1, 1, std::nan(""), 10), std::domain_error);
  EXPECT_THROW(c.a_hp_f(1, 1, std::nan(""), 10), std::domain_error);
  EXPECT_DOUBLE_EQ(c.rad2deg(c.deg2rad(37.0)), 37.0);
}

TEST(Metrics, HslWeighsSaturationAndLightnessTwice) {
  CallDistanceHSL metric;
  // 0.1 squared is 0.01, and twice 0.2 squared and 0.3 squared add 0.08 and 0.18, which gives
  // 0.27.
  EXPECT_FLOAT_EQ(distanceOf(metric, {0.5f, 0.5f, 0.5f}, {0.4f, 0.3f, 0.2f}), 0.27f);
  const std::vector<float> three{0, 0, 0}, four{0, 0, 0, 0};
  // A try block is used because the message is checked too; FAIL covers the case that nothing is
  // thrown.
  try {
    metric.distance(three, four);
    FAIL() << "different lengths must fail";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "p and q vectors must be the same length");
  }
}

TEST(Metrics, CustomLabWeights) {
  struct Case {
    std::unique_ptr<IDeltaE> metric;
    Vec3 p, q;
    float expected;
  };
  // These build a new metric for each row, since a row owns the one it holds.
  const auto custom = [] { return std::make_unique<CallDistanceLabCustom>(); };
  const auto v2 = [] { return std::make_unique<CallDistanceLabCustomV2>(); };
  const auto v3 = [] { return std::make_unique<CallDistanceLabCustomV3>(); };
  // The differences are squared before weighting, except in the last row, where 11 = 3 + 4 + 4 is
  // the plain sum. For v3 the lightness of both colours picks the weights; the row with one dark
  // colour matches the ordinary weight of 1.1: 1.1 * (100 + 100) = 220 and 1.1 * (729 + 100) =
  // 911.9.
  Case cases[] = {
      {custom(), {50, 0, 0}, {40, 3, 4}, 55.0f},     // close lightness
      {custom(), {50, 0, 0}, {30, 3, 4}, 417.5f},    // close chroma
      {custom(), {50, 0, 0}, {30, 30, 4}, 1516.0f},  // neither
      {v2(), {50, 0, 0}, {40, 3, 4}, 75.0f},
      {v2(), {50, 0, 0}, {30, 3, 4}, 145.0f},
      {v2(), {50, 0, 0}, {40, 20, 4}, 536.0f},
      {v2(), {50, 0, 0}, {30, 20, 4}, 1016.0f},
      {v3(), {3, 0, 0}, {4, 10, 0}, 10.7f},     // both below 5
      {v3(), {3, 0, 0}, {8, 10, 0}, 33.75f},    // below 10
      {v3(), {12, 0, 0}, {14, 10, 0}, 23.2f},   // below 15
      {v3(), {17, 0, 0}, {19, 10, 0}, 28.4f},   // below 20
      {v3(), {22, 0, 0}, {24, 10, 0}, 33.6f},   // below 25
      {v3(), {97, 0, 0}, {96, 10, 0}, 11.0f},   // above 95
      {v3(), {92, 0, 0}, {96, 10, 0}, 36.0f},   // above 90
      {v3(), {87, 0, 0}, {89, 10, 0}, 34.0f},   // above 85
      {v3(), {50, 0, 0}, {60, 10, 0}, 220.0f},  // otherwise
      {v3(), {3, 0, 0}, {30, 10, 0}, 911.9f},   // one dark, one not
      {std::make_unique<CallDistanceLabCustomV4>(), {50, 1, 2}, {47, 5, -2}, 11.0f},
  };
  for (Case& c : cases)
    EXPECT_NEAR(distanceOf(*c.metric, c.p, c.q), c.expected, 1e-3f)
        << c.metric->GetId() << " " << c.p[0] << " " << c.q[0];
}

TEST(Converged, StrictlyGreaterThanDeltaMoves) {
  auto metric = std::make_shared<CallDistanceCIEdE76Sqr>();
  ConvergedCentroidDelta converged(5.29f, metric);
  // The test reads only centroids, so the models need neither observations nor assignments.
  const DataModel before(nullptr, {{50, 0, 0}, {20, 5, 0}}, {});
  EXPECT_TRUE(converged.converged(before, before));
  const DataModel exactly(nullptr, {{50, 0, 0}, {20, 5, 2.3f}}, {});
  // The second centroid moved by exactly 2.3, so its squared distance equals the limit and still
  // counts as converged.
  EXPECT_TRUE(converged.converged(before, exactly));
  const DataModel further(nullptr, {{50, 0, 0}, {20, 5, 2.31f}}, {});
  // 2.31 squared is 5.3361, just above 5.29. One moved centroid is enough, although the first one
  // did not move.
  EXPECT_FALSE(converged.converged(before, further));
  // A default model on the left counts as converged, even against the model that failed just
  // above.
  EXPECT_TRUE(converged.converged(DataModel(), further));
}

}  // namespace
