/*
 * Runs delayed actions on a hand-stepped frame clock and checks in which frame they fire and when
 * a thread counts as alive. Actions built by marker record a label through the fixture; the tests
 * step the driver, then look up the frames stored under that label.
 */
#include "parallel/thread.hpp"

#include <gtest/gtest.h>

#include "parallel/dispatch_fixture.hpp"
#include "parallel/runnable.hpp"

using quorvel::testing::DispatchTest;
using tavo::base::parallel::Action;
using tavo::base::parallel::Runnable;
using tavo::base::support::Thread;

namespace {

class ThreadTest : public DispatchTest {
 protected:
  // The label is copied into the action, but the fixture is held by pointer, so the action must
  // run while the fixture lives.
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
};

}  // namespace

TEST_F(ThreadTest, StartRunsInTheNextFrameAndSleepAfterItsDelay) {
  // Two frames of 50 ms make up the 100 ms delay, hence frame 2 below.
  driver.setFrameSeconds(0.05);
  Thread now(marker("started"));
  Thread later(marker("slept"));
  now.Start();
  later.Sleep(100);
  EXPECT_TRUE(trace.empty());
  driver.step(4);
  EXPECT_EQ(framesOf("started"), (std::vector<uint64_t>{1}));
  EXPECT_EQ(framesOf("slept"), (std::vector<uint64_t>{2}));  // 100 ms after frame 0's time 0
}

TEST_F(ThreadTest, IsAliveFromStartUntilJoinEvenAfterTheRun) {
  Thread thread(marker("run"));
  EXPECT_FALSE(thread.IsAlive());
  thread.Join();  // never started: nothing happens
  EXPECT_FALSE(thread.IsAlive());
  thread.Start();
  EXPECT_TRUE(thread.IsAlive());
  driver.step(2);
  EXPECT_EQ(framesOf("run").size(), 1u);
  EXPECT_TRUE(thread.IsAlive());
  thread.Interrupt();
  EXPECT_FALSE(thread.IsAlive());
}

TEST_F(ThreadTest, JoinBeforeTheDelayCancelsTheRun) {
  Thread thread(marker("run"));
  thread.Sleep(100);
  driver.step(2);
  thread.Join();
  EXPECT_FALSE(thread.IsAlive());
  driver.step(20);
  EXPECT_TRUE(framesOf("run").empty());
}

TEST_F(ThreadTest, EachStartSchedulesARunAndJoinStopsOnlyTheLast) {
  Thread twice(marker("twice"));
  twice.Start();
  twice.Start();
  driver.step(2);
  EXPECT_EQ(framesOf("twice"), (std::vector<uint64_t>{1, 1}));

  Thread joined(marker("joined"));
  joined.Sleep(50);
  joined.Sleep(50);
  // The run of the second Sleep is cancelled; the first stays scheduled and leaves the single
  // mark.
  joined.Join();
  driver.step(10);
  EXPECT_EQ(framesOf("joined").size(), 1u);
}

TEST_F(ThreadTest, ARunnableKnowsTheThreadThatOwnsIt) {
  auto runnable = std::make_shared<Runnable>();
  {
    Thread thread(runnable, "worker");
    EXPECT_EQ(thread.getName(), "worker");
    EXPECT_EQ(runnable->getThread(), &thread);
    thread.Start();
  }
  // Leaving the scope clears the link, so the runnable holds no dangling thread pointer when the
  // driver steps on.
  EXPECT_EQ(runnable->getThread(), nullptr);
  driver.step(2);  // the shared no-op runs harmlessly
}
