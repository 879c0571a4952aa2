// Worker threads hand work to the main thread while it steps frames; every action must run
// exactly once, and on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/engine_fixture.hpp"
#include "parallel/main_thread_runner.hpp"
#include "parallel/task_thread_main.hpp"

using tavo::base::parallel::Objects;
using tavo::base::parallel::TaskThreadMain;

TEST(CrossThreadTest, ActionsQueuedFromManyThreadsRunOnceEachOnTheMainThread) {
  constexpr int kWorkers = 6;
  constexpr int kPerWorker = 600;  // per worker and entry point
  quorvel::testing::EngineDriver driver;
  TaskThreadMain::Initialize();
  MainThreadRunner::get();
  const std::thread::id mainThread = std::this_thread::get_id();

  // One counter per action and entry point; only the main thread writes them.
  std::vector<int> viaTasks(kWorkers * kPerWorker), viaParams(kWorkers * kPerWorker),
      viaRunner(kWorkers * kPerWorker);
  std::atomic<int> offMainThread = 0;
  auto count = [&](std::vector<int>& counters, int index) {
    if (std::this_thread::get_id() != mainThread) ++offMainThread;
    ++counters[static_cast<size_t>(index)];
  };

  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kPerWorker; ++i) {
        const int index = w * kPerWorker + i;
        TaskThreadMain::Run([&, index] { count(viaTasks, index); });
        TaskThreadMain::Run(Objects{index},
                            [&](const Objects& p) { count(viaParams, std::any_cast<int>(p[0])); });
        MainThreadRunner::add([&, index] { count(viaRunner, index); });
      }
      ++finished;
    });
  }
  // The main thread keeps stepping while the workers queue.
  while (finished.load() < kWorkers) driver.step();
  for (auto& t : workers) t.join();
  // Anything queued after the last drain is taken by the next frame at the latest.
  driver.step();

  EXPECT_EQ(offMainThread.load(), 0);
  for (const auto* counters : {&viaTasks, &viaParams, &viaRunner}) {
    for (size_t i = 0; i < counters->size(); ++i) ASSERT_EQ((*counters)[i], 1) << "action " << i;
  }
}
