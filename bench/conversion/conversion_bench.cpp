// Times every stage of the game's colour-range conversion of each sample photo at 640 and
// 1280 px, one stage per routine step as the frame loop runs them, and measures the peak resident
// memory of quorvel-convert converting the same photo. Stage times are medians of nine runs; the
// total is the mean.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "coloring/coloring.hpp"
#include "coloring/conversion_settings.hpp"
#include "coloring/conversion_timing.hpp"
#include "engine/memory_policy.hpp"
#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"

namespace {

using tavo::game::coloring::quorvel::Coloring;

// The game's conversion of a downloaded picture.
constexpr tavo::game::coloring::quorvel::ConversionSettings kGame;

tavo::base::Bitmap load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return tavo::base::Bitmap(engine::PictureCodec::decode(bytes).image);
}

// Peak resident memory in MB of the converter run on the photo in a process of its own. The
// child's figure includes this process's memory at the fork, so it is taken before any photo is
// loaded here.
double converterPeakMb(const std::string& file) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    execl(QUORVEL_CONVERT, QUORVEL_CONVERT, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024.0;
}

// The median of a stage's times: on a shared machine one slow run says more about the machine
// than about the code.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_Conversion(benchmark::State& state, const std::string& file, double peakMb) {
  const tavo::base::Bitmap photo = load(file);
  std::map<std::string, std::vector<double>> times;
  for (auto _ : state) {
    tavo::base::Bitmap bitmap(photo.width, photo.height, photo.config);
    *bitmap.pixels = *photo.pixels;
    Coloring page;
    engine::Routine routine =
        page.CreateColoring(bitmap, kGame.minColor, kGame.maxColor, kGame.distance, nullptr);
    const auto timing = tavo::game::coloring::quorvel::runTimed(routine, page);
    for (const auto& [stage, ms] : timing.stages)
      times[std::string(tavo::game::coloring::quorvel::stageLabel(stage))].push_back(ms);
    if (routine.failed()) state.SkipWithError("the conversion failed");
    state.SetIterationTime(timing.totalMs / 1000.0);
  }
  double slowest = 0;
  for (const auto& [stage, stageTimes] : times) {
    const double ms = median(stageTimes);
    state.counters[stage + "_ms"] = ms;
    slowest = std::max(slowest, ms);
  }
  state.counters["slowest_stage_ms"] = slowest;
  state.counters["peak_rss_MB"] = peakMb;
  state.SetLabel(std::to_string(photo.width) + "x" + std::to_string(photo.height));
}

}  // namespace

int main(int argc, char** argv) {
  // The game's long-lived process keeps the memory a conversion frees for the next one.
  engine::MemoryPolicy::keepFreedMemory();
  engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});
  std::vector<std::string> photos;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORVEL_SAMPLES) + "/scaled")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_640.png") || name.ends_with("_1280.png")) photos.push_back(entry.path().string());
  }
  std::sort(photos.begin(), photos.end());
  std::vector<double> peaks;
  for (const std::string& file : photos) peaks.push_back(converterPeakMb(file));
  for (size_t k = 0; k < photos.size(); ++k)
    benchmark::RegisterBenchmark(("Conversion/" + std::filesystem::path(photos[k]).stem().string()).c_str(),
                                 BM_Conversion, photos[k], peaks[k])
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
