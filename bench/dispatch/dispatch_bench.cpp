// Frames with 1,000 actions posted per frame, through each way work reaches the main thread.
// Target: under 1 ms per frame (one iteration) on one core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/runtime/engine.hpp"
#include "parallel/handler.hpp"
#include "parallel/main_thread_runner.hpp"
#include "parallel/task_thread_main.hpp"

namespace {

using tavo::base::parallel::Action;
using tavo::base::parallel::Objects;
using tavo::base::parallel::TaskThreadMain;

constexpr int kPerFrame = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Per iteration: posts kPerFrame actions with the poster that `makePoster` returns once the
// engine runs, then steps one frame.
template <class MakePoster>
void postedFrames(benchmark::State& state, MakePoster makePoster) {
  engine::Engine engine;
  TaskThreadMain::Initialize();
  MainThreadRunner::get();
  auto post = makePoster();
  int64_t ran = 0;
  const Action action([&ran] { ++ran; });
  for (int warm = 0; warm < 3; ++warm) engine.step(kFrameSeconds);
  for (auto _ : state) {
    for (int i = 0; i < kPerFrame; ++i) post(action);
    engine.step(kFrameSeconds);
  }
  benchmark::DoNotOptimize(ran);
  state.counters["actions_per_frame"] = kPerFrame;
}

void TaskThreadMainRun(benchmark::State& state) {
  postedFrames(state, [] { return [](const Action& a) { TaskThreadMain::Run(a); }; });
}
BENCHMARK(TaskThreadMainRun)->Unit(benchmark::kMillisecond);

void TaskThreadMainRunWithParameters(benchmark::State& state) {
  postedFrames(state, [] {
    return [](const Action& a) { TaskThreadMain::Run(Objects{1}, [a](const Objects&) { a(); }); };
  });
}
BENCHMARK(TaskThreadMainRunWithParameters)->Unit(benchmark::kMillisecond);

void MainThreadRunnerAdd(benchmark::State& state) {
  postedFrames(state, [] { return [](const Action& a) { MainThreadRunner::add(a); }; });
}
BENCHMARK(MainThreadRunnerAdd)->Unit(benchmark::kMillisecond);

// A post lives over two frames: to the end of its frame, then one frame in the runner.
void HandlerPost(benchmark::State& state) {
  postedFrames(state, [] {
    return [handler = tavo::base::support::Handler()](const Action& a) mutable { handler.post(a); };
  });
}
BENCHMARK(HandlerPost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
