// The three outline stages of a new page (tracing, thinning, smoothing) for every sample photo at
// the game's download size (640) and at 1280, each timed alone on a page converted up to them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "coloring/coloring.hpp"
#include "coloring/conversion_settings.hpp"
#include "engine/memory_policy.hpp"
#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"
#include "engine/routine.hpp"
#include "quant/call_distance.hpp"

namespace {

using tavo::base::Bitmap;
using tavo::base::Color;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

// The game's conversion of a downloaded picture.
constexpr tavo::game::coloring::quorvel::ConversionSettings kGame;

Bitmap loadPhoto(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return Bitmap(engine::PictureCodec::decode(bytes).image);
}

// The posterised picture of a colour-range conversion, as the game makes it.
const std::vector<Color>& posterised(const std::string& name, int32_t& width, int32_t& height) {
  static std::map<std::string, std::tuple<std::vector<Color>, int32_t, int32_t>> cache;
  auto found = cache.find(name);
  if (found == cache.end()) {
    Coloring page;
    engine::Routine routine = page.CreateColoring(loadPhoto(name), kGame.minColor, kGame.maxColor,
                                                  kGame.distance, nullptr);
    engine::runToEnd(routine);
    found =
        cache.emplace(name, std::tuple{*page.bitmap.pixels, page.bitmap.width, page.bitmap.height})
            .first;
  }
  width = std::get<1>(found->second);
  height = std::get<2>(found->second);
  return std::get<0>(found->second);
}

// A page with its regions final, then the stages before `stage`.
void prepare(Coloring& page, const std::string& name, int stage) {
  int32_t width = 0, height = 0;
  const std::vector<Color>& pixels = posterised(name, width, height);
  page.bitmap = Bitmap(width, height, Bitmap::Config::ARGB_8888);
  *page.bitmap.pixels = pixels;
  tavo::base::color::CallDistanceCIEdE76Sqr metric;
  page.CreateGroups();
  page.CleanGroupMini(page.cleanGroupMini, float(page.cleanGroupDist), metric);
  page.JoinGroup();
  if (stage > 0) page.CreatePoints();
  if (stage > 1) page.CleanPointsDense(float(page.cleanPointDense));
}

void runStage(Coloring& page, int stage) {
  if (stage == 0) page.CreatePoints();
  if (stage == 1) page.CleanPointsDense(float(page.cleanPointDense));
  if (stage == 2) page.InterpolatePaths(page.interpolatePath);
}

void outlineStage(benchmark::State& state, const std::string& name, int stage) {
  size_t vertices = 0, regions = 0;
  for (auto _ : state) {
    Coloring page;
    prepare(page, name, stage);
    const auto start = std::chrono::steady_clock::now();
    runStage(page, stage);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    regions = page.groups.size();
    vertices = 0;
    for (const ColoringGroup* g : page.groups)
      vertices += stage == 2 ? g->pointsCurves.size() : g->points.size();
  }
  state.counters["regions"] = double(regions);
  state.counters[stage == 2 ? "curve_points" : "vertices"] = double(vertices);
}

const bool registered = [] {
  // Freed buffers stay in the heap, as in the game's process and the converter's repeated runs:
  // otherwise every page's large lists come fresh from the system and the figures time page
  // faults.
  engine::MemoryPolicy::keepFreedMemory();
  engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});
  const char* stages[] = {"CreatePoints", "CleanPointsDense", "InterpolatePaths"};
  for (const char* photo : {"astronaut", "chelsea", "coffee", "rocket"})
    for (const char* size : {"640", "1280"})
      for (int stage = 0; stage < 3; ++stage) {
        const std::string name = std::string(photo) + "_" + size + ".png";
        benchmark::RegisterBenchmark(
            (std::string(stages[stage]) + "/" + photo + "_" + size).c_str(),
            [name, stage](benchmark::State& s) { outlineStage(s, name, stage); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(15);
      }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
