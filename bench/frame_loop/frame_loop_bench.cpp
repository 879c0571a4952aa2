// The frame loop's own cost: one frame with 10,000 idle components, and one with 10,000 routines
// waiting for game time (and, as a harder case, half of them resumed every frame). Target: under
// 1 ms per frame each, on one core.
#include <benchmark/benchmark.h>

#include "engine/runtime/engine.hpp"

namespace {

class Idle : public engine::Component {
 protected:
  void onFrame() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  // Ten components per object, a hundred objects per parent: a tree like a busy screen's.
  engine::GameObject* parent = nullptr;
  engine::GameObject* object = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 1000 == 0) parent = &engine.createObject("group");
    if (i % 10 == 0) object = &engine.createObject("item", parent);
    object->addComponent<Idle>();
  }
  engine.step(1.0 / 60.0);  // first-frame calls out of the way
  for (auto _ : state) engine.step(1.0 / 60.0);
  state.SetLabel(std::to_string(count) + " idle components");
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine waitLong() {
  for (;;) co_await engine::WaitForSeconds{3600.0f};
}

engine::Routine everyFrame(int& steps) {
  for (;;) {
    co_await engine::WaitForNextFrame{};
    ++steps;
  }
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine::GameObject& object = engine.createObject("hosts");
  std::vector<Idle*> hosts;
  for (int i = 0; i < 100; ++i) hosts.push_back(&object.addComponent<Idle>());
  int steps = 0;
  const int everyFrameShare = static_cast<int>(state.range(1));  // in percent
  for (int i = 0; i < count; ++i) {
    Idle& host = *hosts[static_cast<size_t>(i) % hosts.size()];
    if (i % 100 >= everyFrameShare) {
      host.startRoutine(waitLong());
    } else {
      host.startRoutine(everyFrame(steps));
    }
  }
  for (auto _ : state) engine.step(1.0 / 60.0);
  benchmark::DoNotOptimize(steps);
  state.SetLabel(std::to_string(count) + " routines, " + std::to_string(everyFrameShare) +
                 "% resumed every frame");
}
BENCHMARK(BM_FrameWithWaitingRoutines)
    ->Args({10000, 0})
    ->Args({10000, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
