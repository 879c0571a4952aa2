// The quantisation stage of a new page for every sample photo at the game's download size (640)
// and at 1280: observations, threshold search, up to 10 k-means iterations and the posterised
// colour of every palette entry. Also its parts, to see where the time goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/memory_policy.hpp"
#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"
#include "quant/call_distance.hpp"
#include "quant/kmeanspp.hpp"
#include "support/bitmap.hpp"

namespace {

using namespace tavo::base::color;

std::vector<tavo::base::Color> loadPixels(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const engine::DecodedPicture picture = engine::PictureCodec::decode(bytes);
  return *tavo::base::Bitmap(picture.image).pixels;
}

// Counts the convergence tests, so the report shows how many steps a photo takes.
class CountingConverged final : public IConverged {
 public:
  explicit CountingConverged(std::shared_ptr<IDeltaE> metric) : inner(5.29f, std::move(metric)) {}
  bool converged(const DataModel& a, const DataModel& b) override {
    ++tests;
    return inner.converged(a, b);
  }
  ConvergedCentroidDelta inner;
  int tests = 0;
};

DataModel quantizeNewPage(const std::vector<tavo::base::Color>& pixels,
                          CountingConverged& converged, IDeltaE& metric) {
  auto observations = std::make_shared<const Observations>(Observations::fromPixels(pixels));
  return KMeanspp::quantize(observations, 750.0f, 16, 24, 10, metric, converged, {});
}

void quantizeStage(benchmark::State& state, const std::vector<tavo::base::Color>& pixels) {
  auto metric = std::make_shared<CallDistanceCIEdE76Sqr>();
  std::size_t colours = 0, distinct = 0;
  int steps = 0;
  for (auto _ : state) {
    CountingConverged converged(metric);
    DataModel model = quantizeNewPage(pixels, converged, *metric);
    std::vector<int32_t> posterised;
    for (const Vec3& c : model.centroids) posterised.push_back(ColorLAB::lab2rgb(ColorLAB(c)));
    benchmark::DoNotOptimize(posterised.data());
    colours = model.centroids.size();
    distinct = model.observations->distinct().size();
    steps = converged.tests + 1;
  }
  state.counters["colours"] = static_cast<double>(colours);
  state.counters["distinct"] = static_cast<double>(distinct);
  state.counters["steps"] = steps;
}

void observationsOnly(benchmark::State& state, const std::vector<tavo::base::Color>& pixels) {
  for (auto _ : state) benchmark::DoNotOptimize(Observations::fromPixels(pixels).distinct().data());
}

void initOnly(benchmark::State& state, const std::vector<tavo::base::Color>& pixels) {
  auto observations = std::make_shared<const Observations>(Observations::fromPixels(pixels));
  CallDistanceCIEdE76Sqr metric;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        KMeanspp::InitUnique(observations, 750.0f, 16, 24, metric).centroids.data());
}

void stepOnly(benchmark::State& state, const std::vector<tavo::base::Color>& pixels) {
  auto observations = std::make_shared<const Observations>(Observations::fromPixels(pixels));
  CallDistanceCIEdE76Sqr metric;
  const DataModel initial = KMeanspp::InitUnique(observations, 750.0f, 16, 24, metric);
  for (auto _ : state)
    benchmark::DoNotOptimize(KMeanspp::kmeansStep(initial, metric).centroids.data());
}

}  // namespace

int main(int argc, char** argv) {
  // The game's long-lived process keeps the memory a conversion frees for the next one.
  engine::MemoryPolicy::keepFreedMemory();
  engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});
  const std::filesystem::path scaled = std::filesystem::path(QUORVEL_SAMPLES) / "scaled";
  static std::vector<std::pair<std::string, std::vector<tavo::base::Color>>> photos;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(scaled))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) photos.emplace_back(file.stem().string(), loadPixels(file));
  // On a shared machine the fastest of a few runs is the steadiest figure; it is reported
  // beside the mean and median.
  const auto fastest = [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  };
  const auto add = [&](const std::string& name, auto fn,
                       const std::vector<tavo::base::Color>& pixels) {
    benchmark::RegisterBenchmark(name.c_str(), fn, pixels)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics("min", fastest)
        ->ReportAggregatesOnly(true);
  };
  for (const auto& [name, pixels] : photos) {
    add("quantize/" + name, quantizeStage, pixels);
    add("observations/" + name, observationsOnly, pixels);
    add("init/" + name, initOnly, pixels);
    add("step/" + name, stepOnly, pixels);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
