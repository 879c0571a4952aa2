// The game's start-up: what must be in place before the first scene loads.
#include "app/start_up.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/engine_fixture.hpp"
#include "parallel/task_thread_main.hpp"

using tavo::base::parallel::TaskThreadMain;

// A worker thread hands over work after startUp() but before any frame, and one step must then run
// it exactly once on the main thread.
TEST(StartUpTest, WorkAWorkerHandsOverBeforeAnyMainThreadCallRunsInTheFirstFrame) {
  quorvel::testing::EngineDriver driver;
  quorvel::app::startUp();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> ranOnTheMainThread = 0;
  std::thread consentCallback([&] {
    TaskThreadMain::Run([&] { ranOnTheMainThread += std::this_thread::get_id() == mainThread; });
  });
  // Joining here guarantees the work is queued before the first step begins.
  consentCallback.join();
  driver.step();
  EXPECT_EQ(ranOnTheMainThread.load(), 1);
}
