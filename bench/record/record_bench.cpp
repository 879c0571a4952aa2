// What saving a colouring costs the frame it runs in: writing and reading the record of a large
// page, and the durable file write (temporary file, flush to the disk, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>

#include "coloring/coloring.hpp"
#include "io/storage.hpp"
#include "io/store_json.hpp"

namespace {

using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

// A page of `regions` regions, every third filled, and a 24-colour palette.
struct Page {
  explicit Page(size_t regions) {
    for (size_t i = 0; i < regions; ++i) {
      groups.emplace_back(tavo::base::Color{float(i % 24) / 23, 0.5f, 0.5f, 1});
      groups.back().isFill = i % 3 == 0;
      coloring.groups.push_back(&groups.back());
    }
    Coloring::PaletteLab palette;
    for (int i = 0; i < 24; ++i)
      palette.push_back({53.2408f + i, 80.09231f - i, -67.2032f + i * 0.37f});
    coloring.palette = palette;
  }
  std::deque<ColoringGroup> groups;
  Coloring coloring;
};

std::vector<uint8_t> recordOf(Coloring& c) {
  tavo::base::io::StoreJson store;
  c.Store(store);
  return store.Output().ToByteArray();
}

void StoreRecord(benchmark::State& state) {
  Page page(size_t(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) bytes = recordOf(page.coloring).size();
  state.counters["record_bytes"] = double(bytes);
}
BENCHMARK(StoreRecord)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void RestoreRecord(benchmark::State& state) {
  Page page(size_t(state.range(0)));
  const std::vector<uint8_t> record = recordOf(page.coloring);
  for (auto _ : state) {
    tavo::base::io::StoreJson store;
    store.Input().FromByteArray(record);
    Coloring back;
    back.Restore(store);
    benchmark::DoNotOptimize(back.progress);
  }
}
BENCHMARK(RestoreRecord)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A saved colouring is a JPEG of about this size followed by its record.
void SaveDataDurably(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::vector<uint8_t> bytes(size_t(state.range(0)), 0x5A);
  auto& storage = tavo::base::io::Storage::Get();
  for (auto _ : state) benchmark::DoNotOptimize(storage.saveData(bytes, folder + "/coloring.jpg"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveDataDurably)->Arg(300 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
