// The library's quantiser against the literal algorithm of reference_kmeans: the same centroids
// to the bit and the same assignments, on varied small pictures with every metric, and on the
// sample photos with the metrics a page uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/log_recorder.hpp"
#include "engine/picture_codec.hpp"
#include "quant/call_distance.hpp"
#include "quant/kmeanspp.hpp"
#include "reference_kmeans.hpp"
#include "support/bitmap.hpp"
#include "support/ext_color.hpp"

namespace {

using namespace tavo::base::color;
using namespace quorvel::testing;
using tavo::base::Color;

bool sameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

std::vector<Vec3> literalLab(const std::vector<int32_t>& argb) {
  std::vector<Vec3> out;
  for (int32_t c : argb) out.push_back(ColorLAB::rgb2lab(c).components());
  return out;
}

// Pictures of a few kinds, from a fixed seed.
std::vector<int32_t> picture(int kind, uint32_t seed, int size) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<int32_t> px(static_cast<std::size_t>(size));
  const auto pack = [](int r, int g, int b) {
    return static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16 |
                                static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8 |
                                static_cast<uint32_t>(std::clamp(b, 0, 255)));
  };
  std::vector<std::array<int, 3>> bases(static_cast<std::size_t>(2 + seed % 30));
  for (auto& b : bases) b = {byte(rng), byte(rng), byte(rng)};
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int i = 0; i < size; ++i) {
    switch (kind) {
      case 0: {  // a few colours with noise, in patches
        const auto& b = bases[static_cast<std::size_t>(i / 7) % bases.size()];
        px[i] = pack(b[0] + noise(rng), b[1] + noise(rng), b[2] + noise(rng));
        break;
      }
      case 1:  // a smooth gradient
        px[i] = pack(i * 255 / size, 128 + (i % 17) * 3, 255 - i * 200 / size);
        break;
      case 2:  // any colour at all
        px[i] = pack(byte(rng), byte(rng), byte(rng));
        break;
      default:  // flat colours only, repeated
        px[i] = pack(bases[i % bases.size()][0], bases[i % bases.size()][1],
                     bases[i % bases.size()][2]);
        break;
    }
  }
  return px;
}

// Forwards to CIE 1976 squared, but the library cannot know that: it takes the plain path.
class OpaqueMetric final : public IDeltaE {
 public:
  std::string GetId() const override { return "Opaque"; }
  float distance(std::span<const float> p, std::span<const float> q) override {
    return inner.distance(p, q);
  }
  float Step() const override { return 100.0f; }
  CallDistanceCIEdE76Sqr inner;
};

struct MetricCase {
  std::string name;
  std::function<std::shared_ptr<IDeltaE>()> make;
  float dist;
  float delta;
};

std::vector<MetricCase> metricCases() {
  using T = CallDistanceCIEdE94::Type;
  return {
      {"CIEdE76Sqr", [] { return std::make_shared<CallDistanceCIEdE76Sqr>(); }, 750, 5.29f},
      {"CIEdE76", [] { return std::make_shared<CallDistanceCIEdE76>(); }, 27, 2.3f},
      {"CIEdE94Graphic", [] { return std::make_shared<CallDistanceCIEdE94>(T::GraphicArts); }, 12,
       1},
      {"CIEdE94Textil", [] { return std::make_shared<CallDistanceCIEdE94>(T::Textiles); }, 12, 1},
      {"CIEdE2000", [] { return std::make_shared<CallDistanceCIEdE2000>(); }, 12, 1},
      {"HSL", [] { return std::make_shared<CallDistanceHSL>(); }, 900, 5},
      {"LabCustom", [] { return std::make_shared<CallDistanceLabCustom>(); }, 750, 5},
      {"LabCustomV2", [] { return std::make_shared<CallDistanceLabCustomV2>(); }, 750, 5},
      {"LabCustomV3", [] { return std::make_shared<CallDistanceLabCustomV3>(); }, 750, 5},
      {"LabCustomV4", [] { return std::make_shared<CallDistanceLabCustomV4>(); }, 40, 2},
      {"Opaque", [] { return std::make_shared<OpaqueMetric>(); }, 750, 5.29f},
  };
}

void expectSame(const DataModel& fast, const ReferenceModel& plain, const std::string& what) {
  EXPECT_TRUE(sameBits(fast.centroids, plain.centroids))
      << what << ": " << fast.centroids.size() << " vs " << plain.centroids.size() << " centroids";
  EXPECT_EQ(fast.assignments, plain.assignments) << what;
}

void compareAll(const std::vector<Vec3>& values, std::shared_ptr<const Observations> observations,
                const MetricCase& mc, const std::string& what) {
  const auto metric = mc.make();
  expectSame(KMeanspp::InitUnique(observations, mc.dist, 4, 9, *metric),
             referenceInitRange(values, mc.dist, 4, 9, *metric), what + " init range");
  expectSame(KMeanspp::InitUnique(observations, 6, mc.dist / 3, *metric),
             referenceInitCount(values, 6, mc.dist / 3, *metric), what + " init count");

  ConvergedCentroidDelta converged(mc.delta, metric);
  const DataModel fast =
      KMeanspp::quantize(observations, mc.dist, 4, 9, 10, *metric, converged, {});
  const ReferenceModel plain = referenceRefine(
      values, referenceInitRange(values, mc.dist, 4, 9, *metric), 10, mc.delta, *metric);
  expectSame(fast, plain, what + " quantize range");

  const DataModel counted =
      KMeanspp::quantize(observations, 5, mc.dist / 2, 10, *metric, converged, {});
  expectSame(counted,
             referenceRefine(values, referenceInitCount(values, 5, mc.dist / 2, *metric), 10,
                             mc.delta, *metric),
             what + " quantize count");

  const std::vector<Vec3> palette{
      {30, 10, -10}, {60, -20, 30}, {60, -20, 30}, {90, 0, 0}, {45, 50, 5}};
  const DataModel fixed = KMeanspp::quantize(observations, palette, *metric, {});
  EXPECT_EQ(fixed.assignments, referenceAssign(palette, values, *metric))
      << what << " fixed palette";
}

TEST(Oracle, VariedSmallPicturesWithEveryMetric) {
  const LogRecorder quiet;
  const auto cases = metricCases();
  for (int kind = 0; kind < 4; ++kind) {
    for (uint32_t seed : {1u, 7u, 23u}) {
      for (int size : {1, 3, 40, 700}) {
        const std::vector<int32_t> argb = picture(kind, seed + static_cast<uint32_t>(size), size);
        const std::vector<Vec3> values = literalLab(argb);
        const auto observations =
            std::make_shared<const Observations>(Observations::fromArgb(argb));
        std::vector<Vec3> converted;
        for (std::size_t i = 0; i < observations->size(); ++i)
          converted.push_back((*observations)[i]);
        ASSERT_TRUE(sameBits(converted, values));
        for (const MetricCase& mc : cases)
          compareAll(values, observations, mc,
                     mc.name + " kind " + std::to_string(kind) + " seed " + std::to_string(seed) +
                         " size " + std::to_string(size));
      }
    }
  }
}

TEST(Oracle, OddValuesTakeThePlainPath) {
  const LogRecorder quiet;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vec3> values{{50, 0, 0},    {-0.0f, 0, 0}, {0, 0, 0},   {nan, 1, 2},
                                 {50, 0, 0},    {1e30f, 0, 0}, {nan, 1, 2}, {20, 5, 5},
                                 {-0.0f, 0, 0}, {80, -40, 9}};
  const auto observations = std::make_shared<const Observations>(std::span<const Vec3>(values));
  EXPECT_FALSE(observations->isWellFormed());
  EXPECT_EQ(observations->distinct().size(),
            7u);  // -0 and 0 apart, the NaNs with equal bits together
  for (const MetricCase& mc : metricCases())
    compareAll(values, observations, mc, mc.name + " odd values");
}

TEST(Oracle, PixelsConvertAsTheirPackedColours) {
  std::vector<Color> pixels;
  const float edges[] = {-0.3f,         -0.0f, 0.0f,    0.5f / 255.0f, 1.5f / 255.0f,
                         2.5f / 255.0f, 0.5f,  0.9999f, 1.0f,          1.7f};
  for (float r : edges)
    for (float g : edges)
      for (float b : edges) pixels.push_back({r, g, b, 0.25f});
  const Observations observations = Observations::fromPixels(pixels);
  ASSERT_EQ(observations.size(), pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Vec3 expected =
        ColorLAB::rgb2lab(tavo::base::ExtColor::toIntARGB(pixels[i])).components();
    EXPECT_EQ(std::memcmp(&observations[i], &expected, sizeof(Vec3)), 0) << i;
    EXPECT_EQ(std::memcmp(&observations.distinct()[observations.distinctIndex()[i]], &expected,
                          sizeof(Vec3)),
              0);
    EXPECT_LE(observations.firstIndex()[observations.distinctIndex()[i]], static_cast<int32_t>(i));
  }
}

// Colours on the planes halfway between two centroids, rounded to floats, where an estimate of
// the differences in float often orders the two the wrong way: the metric must decide, ties to
// the lower index. A few colours tie exactly: (50, 17.5, 10) is as far from centroids 0, 1 and 2.
TEST(Oracle, ColoursHalfwayBetweenCentroids) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> lightness(20, 80), chroma(-40, 40), unit(0, 1);
  std::vector<Vec3> palette{{40, 10, 10}, {60, 10, 10}, {50, 30, 10}};
  for (int i = 0; i < 5; ++i)
    palette.push_back({static_cast<float>(lightness(rng)), static_cast<float>(chroma(rng)),
                       static_cast<float>(chroma(rng))});
  std::vector<Vec3> values{{50, 17.5f, 10}, {50, 17.5f, 10.5f}, {50, 10, 10}};
  std::uniform_int_distribution<std::size_t> pick(0, palette.size() - 1);
  while (values.size() < 20000) {
    const Vec3& p = palette[pick(rng)];
    const Vec3& q = palette[pick(rng)];
    // A point between the two, moved along their axis onto the halfway plane.
    double x[3], axis[3], along = 0, length = 0;
    const double t = unit(rng);
    for (int c = 0; c < 3; ++c) {
      axis[c] = double(q[c]) - p[c];
      x[c] = p[c] + t * axis[c] + (unit(rng) - 0.5) * 20;
      along += (x[c] - (double(p[c]) + q[c]) / 2) * axis[c];
      length += axis[c] * axis[c];
    }
    if (length == 0) continue;
    values.push_back({static_cast<float>(x[0] - along / length * axis[0]),
                      static_cast<float>(x[1] - along / length * axis[1]),
                      static_cast<float>(x[2] - along / length * axis[2])});
  }
  const auto observations = std::make_shared<const Observations>(std::span<const Vec3>(values));
  ASSERT_NE(observations->grid(), nullptr);
  CallDistanceCIEdE76Sqr squared;
  CallDistanceCIEdE76 euclid;
  for (IDeltaE* metric : std::initializer_list<IDeltaE*>{&squared, &euclid})
    EXPECT_EQ(KMeanspp::quantize(observations, palette, *metric, {}).assignments,
              referenceAssign(palette, values, *metric))
        << metric->GetId();
}

// A direction evenly spread over the sphere, of unit length.
std::array<double, 3> randomDirection(std::mt19937& rng) {
  std::normal_distribution<double> component;
  std::array<double, 3> u;
  double length = 0;
  for (double& c : u) {
    c = component(rng);
    length += c * c;
  }
  length = std::sqrt(length);
  for (double& c : u) c /= length;
  return u;
}

// The point `r` away from `centre` along the unit direction `u`, rounded to floats.
Vec3 pointAt(const Vec3& centre, const std::array<double, 3>& u, double r) {
  return {static_cast<float>(centre[0] + r * u[0]), static_cast<float>(centre[1] + r * u[1]),
          static_cast<float>(centre[2] + r * u[2])};
}

// The range scan over `values` with each CIE 1976 metric and a threshold of 20 units (400 for
// the squared form) keeps what the plain scan keeps. `valuesFor` makes the values around
// `centre`, the first of them, for a squared threshold.
template <class ValuesFor>
void expectScansAtTwentyUnits(const Vec3& centre, ValuesFor valuesFor) {
  for (const auto& [metric, threshold] : {std::pair<std::shared_ptr<IDeltaE>, float>{
                                              std::make_shared<CallDistanceCIEdE76Sqr>(), 400.0f},
                                          {std::make_shared<CallDistanceCIEdE76>(), 20.0f}}) {
    std::vector<Vec3> values{centre};
    valuesFor(400.0, values);
    const auto observations = std::make_shared<const Observations>(std::span<const Vec3>(values));
    expectSame(KMeanspp::InitUnique(observations, threshold, 1, 100000, *metric),
               referenceInitRange(values, threshold, 1, 100000, *metric), metric->GetId());
  }
}

// Colours at the threshold's distance from the first one, rounded to floats, so that a float
// estimate of the differences often falls on the wrong side: the scan must keep or turn away each
// one as the metric says.
TEST(Oracle, ColoursAtTheThresholdFromAKeptOne) {
  std::mt19937 rng(11);
  const Vec3 centre{50, 5, -5};
  expectScansAtTwentyUnits(centre, [&](double squared, std::vector<Vec3>& values) {
    while (values.size() < 5000)
      values.push_back(pointAt(centre, randomDirection(rng), std::sqrt(squared)));
  });
}

// Tiny clusters of colours reaching just beyond the threshold from the first one (by 1e-6 to
// 1e-4 of it, relative): the scan may turn a whole group of colours away at once only where
// every one of them is within the threshold, so the farthest of each cluster must be kept.
TEST(Oracle, ClustersReachingJustBeyondTheThreshold) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> beyond(1e-6, 1e-4), inward(1e-3, 1e-2);
  const Vec3 centre{50, 5, -5};
  expectScansAtTwentyUnits(centre, [&](double squared, std::vector<Vec3>& values) {
    for (int cluster = 0; cluster < 300; ++cluster) {
      const std::array<double, 3> u = randomDirection(rng);
      const double reach = std::sqrt(squared * (1.0 + beyond(rng)));
      // Three colours a little way in from the farthest, then the farthest one itself.
      for (int k = 3; k >= 0; --k) values.push_back(pointAt(centre, u, reach - k * inward(rng)));
    }
  });
}

std::vector<Color> loadSample(const std::string& name) {
  const auto path = std::filesystem::path(QUORVEL_SAMPLES) / "scaled" / name;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const engine::DecodedPicture picture = engine::PictureCodec::decode(bytes);
  EXPECT_TRUE(picture.ok()) << name << ": " << picture.error;
  return *tavo::base::Bitmap(picture.image).pixels;
}

// A new page's quantisation of each sample photo, and the reconversion of a restored page with
// the metrics a record may name.
TEST(Oracle, SamplePhotos) {
  const LogRecorder quiet;
  for (const char* name :
       {"astronaut_640.png", "chelsea_640.png", "coffee_640.png", "rocket_640.jpg"}) {
    const std::vector<Color> pixels = loadSample(name);
    std::vector<int32_t> argb;
    for (const Color& c : pixels) argb.push_back(tavo::base::ExtColor::toIntARGB(c));
    const std::vector<Vec3> values = literalLab(argb);
    const auto observations =
        std::make_shared<const Observations>(Observations::fromPixels(pixels));

    auto metric = std::make_shared<CallDistanceCIEdE76Sqr>();
    ConvergedCentroidDelta converged(5.29f, metric);
    const DataModel fast =
        KMeanspp::quantize(observations, 750.0f, 16, 24, 10, *metric, converged, {});
    const ReferenceModel plain = referenceRefine(
        values, referenceInitRange(values, 750.0f, 16, 24, *metric), 10, 5.29f, *metric);
    expectSame(fast, plain, name);

    CallDistanceLabCustomV3 v3;
    EXPECT_EQ(KMeanspp::quantize(observations, fast.centroids, v3, {}).assignments,
              referenceAssign(fast.centroids, values, v3))
        << name << " LabCustomV3";
  }
}

TEST(Oracle, SamplePhotoWithCiede2000Palette) {
  const LogRecorder quiet;
  const std::vector<Color> pixels = loadSample("rocket_640.png");
  std::vector<int32_t> argb;
  for (const Color& c : pixels) argb.push_back(tavo::base::ExtColor::toIntARGB(c));
  const std::vector<Vec3> values = literalLab(argb);
  const auto observations = std::make_shared<const Observations>(Observations::fromArgb(argb));
  const std::vector<Vec3> palette{{20, 0, 0},   {40, 10, 10},   {60, -10, 20}, {80, 0, -10},
                                  {50, 40, 40}, {30, -30, -30}, {70, 20, -40}, {90, 5, 5}};
  CallDistanceCIEdE2000 metric;
  EXPECT_EQ(KMeanspp::quantize(observations, palette, metric, {}).assignments,
            referenceAssign(palette, values, metric));
}

}  // namespace
