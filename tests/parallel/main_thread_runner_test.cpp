/*
 * Checks the component that runs queued work on the main thread. Work is added as actions or
 * routines and waits for the next frame's drain, which goes on until the queue is empty, so work
 * added during a drain still runs in it. A failing action does not stop the drain: its exception
 * goes to the future if there is one, and to the log otherwise. There is one runner per engine,
 * made on first use from the main thread.
 */
#include "parallel/main_thread_runner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "common/log_recorder.hpp"
#include "parallel/dispatch_fixture.hpp"

using quorvel::testing::DispatchTest;
using quorvel::testing::Event;
using tavo::base::parallel::Action;

namespace {

class MainThreadRunnerTest : public DispatchTest {
 protected:
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
};

// A wait of zero seconds only asks for the state and never blocks.
bool isReady(const std::future<bool>& f) {
  return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Both parameters are references, and the coroutine keeps them as such across its wait, so the
// trace and the engine must outlive it.
engine::Routine twoSteps(std::vector<Event>& trace, engine::Engine& e) {
  trace.push_back({e.time().frameCount(), "step 1"});
  co_await engine::WaitForNextFrame{};
  trace.push_back({e.time().frameCount(), "step 2"});
}

}  // namespace

TEST_F(MainThreadRunnerTest, GetMakesOnePersistentRunnerAndADuplicateDestroysItself) {
  MainThreadRunner& runner = *MainThreadRunner::get();
  EXPECT_EQ(MainThreadRunner::get(), &runner);
  EXPECT_EQ(runner.gameObject().name(), "MainThreadRunner");
  EXPECT_TRUE(runner.gameObject().isPersistent());

  auto duplicate =
      engine().createObject("Another").addComponent<MainThreadRunner>().gameObject().weak();
  driver.step();
  // The weak handle turns false once the duplicate's object is freed, which has happened by the
  // end of one step.
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(MainThreadRunner::get(), &runner);

  driver.loadScene("Next", [](engine::Scene& s) { s.createObject("Thing"); });
  EXPECT_EQ(MainThreadRunner::get(), &runner);
}

TEST_F(MainThreadRunnerTest, GetFromAnotherThreadIsRefusedAndMakesNothing) {
  quorvel::testing::LogRecorder log;
  MainThreadRunner* fromWorker = nullptr;
  std::thread worker([&] { fromWorker = MainThreadRunner::get(); });
  // The join comes before the checks, so the worker's write to fromWorker is finished when it is
  // read.
  worker.join();
  EXPECT_EQ(fromWorker, nullptr);
  EXPECT_TRUE(log.contains("MainThreadRunner.get: call it on the main thread"));
  EXPECT_EQ(engine().findComponent<MainThreadRunner>(), nullptr);
}

TEST_F(MainThreadRunnerTest, QueuedWorkRunsInTheNextDrainAndWorkAddedByItInTheSameDrain) {
  MainThreadRunner::get();
  MainThreadRunner::add(marker("first"));
  MainThreadRunner::add([this] {
    mark("outer");
    MainThreadRunner::add(marker("inner"));  // re-entrant lock: same drain
  });
  MainThreadRunner::add(twoSteps(trace, engine()));
  // Adding a routine does not start it: its first step waits for the drain too.
  EXPECT_TRUE(trace.empty());
  driver.step(2);
  // The inner action is queued behind the routine and so runs after step 1. The wait hands control
  // back to the drain, and step 2 follows in frame 2.
  EXPECT_EQ(trace, (std::vector<Event>{{1, "first"},
                                       {1, "outer"},
                                       {1, "step 1"},
                                       {1, "inner"},
                                       {1, "render"},
                                       {2, "step 2"},
                                       {2, "render"}}));
}

TEST_F(MainThreadRunnerTest, EnqueueAsyncCompletesWithTrueOrWithTheFailure) {
  quorvel::testing::LogRecorder log;
  MainThreadRunner::get();
  std::future<bool> ok = MainThreadRunner::EnqueueAsync(marker("ok"));
  std::future<bool> failing =
      MainThreadRunner::EnqueueAsync([] { throw std::invalid_argument("no such picture"); });
  MainThreadRunner::add([] { throw std::runtime_error("plain failure"); });
  MainThreadRunner::add(marker("still draining"));
  EXPECT_FALSE(isReady(ok));
  driver.step();
  // Asserted, not just expected: get on a future that is not ready would block this thread, which
  // is also the one that has to step the engine.
  ASSERT_TRUE(isReady(ok));
  ASSERT_TRUE(isReady(failing));
  EXPECT_TRUE(ok.get());
  EXPECT_THROW(failing.get(), std::invalid_argument);
  EXPECT_EQ(framesOf("still draining"), (std::vector<uint64_t>{1}));
  EXPECT_TRUE(log.contains("EXCEPTION: plain failure\r\n"));
  EXPECT_FALSE(log.contains("no such picture"));  // handed to the caller, not logged
}
