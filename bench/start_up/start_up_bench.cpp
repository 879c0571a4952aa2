// Start to the first frame: the real game binary started headless on a phone-sized window, as
// many times as asked (10 by default), each with a fresh app folder. Prints, over the runs, the
// game's own figure (its log line "First frame: N ms after start": the window, the GL context,
// the application's start-up and the first screen's first frame) and the whole process from
// spawn to exit. Target for the gallery: under 500 ms to the first frame.
//   bench_start_up [RUNS]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/quorvel_process.hpp"

namespace {

namespace fs = std::filesystem;

// The figure of the log's "First frame: N ms after start" line, or a negative one.
double firstFrameMs(const std::string& log) {
  const std::string marker = "First frame: ";
  const size_t at = log.find(marker);
  return at == std::string::npos ? -1.0 : std::atof(log.c_str() + at + marker.size());
}

void print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-28s median %7.1f ms   min %7.1f ms   max %7.1f ms\n", what, ms[ms.size() / 2],
              ms.front(), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path folder =
      fs::temp_directory_path() / ("quorvel_start_up_" + std::to_string(getpid()));
  std::vector<double> firstFrame, process;
  for (int i = 0; i < runs; ++i) {
    const fs::path home = folder / std::to_string(i);
    fs::create_directories(home);
    setenv("QUORVEL_HOME", home.c_str(), 1);
    const auto started = std::chrono::steady_clock::now();
    const int status = quorvel::testing::runQuorvel(
        {"--headless", "--size", "360x640", "--frames", "1"}, folder / "log.txt");
    process.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
    const double ms = firstFrameMs(quorvel::testing::textOf(folder / "log.txt"));
    if (status != 0 || ms < 0) {
      std::fprintf(stderr, "run %d: status %d, no first frame in the log\n", i, status);
      fs::remove_all(folder);
      return 1;
    }
    firstFrame.push_back(ms);
  }
  fs::remove_all(folder);
  std::printf("start-up over %d headless runs (360x640)\n", runs);
  print("start to first frame", firstFrame);
  print("process, spawn to exit", process);
  return 0;
}
