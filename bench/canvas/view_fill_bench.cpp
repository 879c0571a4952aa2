// One fill on the colouring view of a sample photo's page, from the region's fill to the updated
// target finished on the GPU: the repaint of the region's box and of every region meeting it.
// Also the view's building times (polygons, meshes, first render) and its memory: the target's
// own size and the process's resident growth over the view's building (llvmpipe keeps its
// buffers in the process).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/view_fixture.hpp"
#include "engine/memory_policy.hpp"
#include "engine/picture_codec.hpp"
#include "engine/platform/window.hpp"
#include "engine/platform_log.hpp"

namespace {

using quorvel::testing::Coloring;

double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

std::shared_ptr<engine::Texture2D> photoOf(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/" + name, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  return std::make_shared<engine::Texture2D>(engine::PictureCodec::decode(bytes).image);
}

void BM_FillOneRegion(benchmark::State& state, const std::string& photo) {
  auto window =
      engine::Window::open({.title = "fill bench", .width = 64, .height = 64, .headless = true});
  if (!window) {
    state.SkipWithError("no headless GL context");
    return;
  }
  Coloring& page = quorvel::testing::samplePage(photo);  // converted before the memory is read
  quorvel::testing::EngineDriver driver;
  quorvel::testing::ViewRig rig(driver);
  const double residentBefore = residentMegabytes();
  rig.view->SetTextureSource(photoOf(photo));
  rig.build(page);
  window->graphics().finish();
  const double resident = residentMegabytes() - residentBefore;
  const auto& timings = rig.view->GetBuildTimings();

  // Each fill takes the next region, so every iteration paints a region not yet filled.
  size_t next = 0;
  std::vector<double> millis;
  for (auto _ : state) {
    if (next == page.groups.size()) {
      state.SkipWithError("every region is filled");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    page.groups[next++]->Fill(false);
    window->graphics().finish();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    millis.push_back(seconds * 1000.0);
  }
  if (!millis.empty()) {
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
  }
  const auto& target = *rig.view->renderTexture;
  // Colour and depth per sample (a 24-bit depth takes 4 bytes too), the resolved texture with
  // its mipmaps.
  const double depthBytes = target.depthBits() == 16 ? 2.0 : target.depthBits() == 0 ? 0.0 : 4.0;
  const double targetMegabytes = double(target.width()) * target.height() *
                                 ((4.0 + depthBytes) * target.samples() + 4.0 * 4 / 3) /
                                 (1024.0 * 1024.0);
  state.counters["regions"] = double(page.groups.size());
  state.counters["samples"] = target.samples();
  state.counters["target_MB"] = targetMegabytes;
  state.counters["resident_MB"] = resident;
  state.counters["build_polygons_ms"] = timings.polygons;
  state.counters["build_meshes_ms"] = timings.meshes;
  state.counters["build_render_ms"] = timings.render;
}

}  // namespace

int main(int argc, char** argv) {
  engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});
  engine::MemoryPolicy::keepFreedMemory();
  for (const char* photo : quorvel::testing::kSamplePhotos640)
    benchmark::RegisterBenchmark((std::string("BM_FillOneRegion/") + photo).c_str(),
                                 BM_FillOneRegion, std::string(photo))
        ->UseManualTime()
        ->Iterations(200)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
