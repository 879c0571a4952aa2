/*
 * Checks executors that do not run their work inside Run but hand it on: ExecutorThread to a
 * thread that starts in the next frame, ExecutorThreadMain to a handler post that runs in frame 2.
 * Either can wrap a pack, which then takes its first unit when the thread or post gets to it and
 * spaces the rest itself. Frames last 5 ms, so a pack's 10 ms pause puts three frames between two
 * units.
 */
#include "parallel/executor_thread.hpp"

#include <gtest/gtest.h>

#include "parallel/dispatch_fixture.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/executor_thread_main.hpp"
#include "parallel/runnable.hpp"

using quorvel::testing::DispatchTest;
using tavo::bas::thread::ExecutorThreadMain;
using tavo::base::parallel::Action;
using tavo::base::parallel::ExecutorPackReordered;
using tavo::base::parallel::ExecutorThread;
using tavo::base::parallel::Runnable;

namespace {

class ExecutorThreadTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    driver.setFrameSeconds(0.005);
  }
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
};

}  // namespace

TEST_F(ExecutorThreadTest, RunsItsWorkInTheNextFrameAndIsWorkUntilOutOrInterrupt) {
  auto executor = std::make_shared<ExecutorThread>("Executor");
  EXPECT_FALSE(executor->isWork());
  EXPECT_FALSE(executor->isCont());
  executor->Set(marker("work")).Run();
  EXPECT_TRUE(executor->isWork());
  EXPECT_TRUE(executor->isCont());
  EXPECT_EQ(executor->getThread()->getName(), "Executor");
  driver.step(2);
  EXPECT_EQ(framesOf("work"), (std::vector<uint64_t>{1}));
  // isWork tells that a thread is set, not that work is pending: it stays true until Out or
  // Interrupt.
  EXPECT_TRUE(executor->isWork());  // also after the work has run
  executor->Out();
  EXPECT_FALSE(executor->isWork());
  EXPECT_FALSE(executor->isCont());

  executor->Run();
  // The interrupt comes before the thread's first frame, so the work never starts and the count
  // below stays at 1.
  executor->Interrupt();
  EXPECT_FALSE(executor->isWork());
  EXPECT_EQ(executor->getThread(), nullptr);
  EXPECT_TRUE(executor->isCont());  // Interrupt leaves cont alone
  driver.step(2);
  EXPECT_EQ(framesOf("work").size(), 1u);

  // The name is handed to a thread when Run makes it, so a new name shows from the next Run on.
  executor->setName("renamed");
  executor->Run();
  EXPECT_EQ(executor->getThread()->getName(), "renamed");
}

TEST_F(ExecutorThreadTest, ARunReplacesTheEarlierThreadWithoutStoppingIt) {
  auto executor = std::make_shared<ExecutorThread>();
  executor->Set(marker("work"));
  executor->Run();
  executor->Run();
  driver.step(2);
  // Two runs before the first frame make two threads, and both do the work in frame 1. To avoid
  // the doubled work, call Interrupt before running again.
  EXPECT_EQ(framesOf("work"), (std::vector<uint64_t>{1, 1}));
}

TEST_F(ExecutorThreadTest, HostOverAReorderedPackRunsOneListingPerStepFromTheNextFrame) {
  auto pack = std::make_shared<ExecutorPackReordered>("ExecutorPackReorder Host");
  auto host = std::make_shared<ExecutorThread>("Executor Host", pack);
  host->Set(marker("collections")).Set(marker("photos")).Run();
  // Set went through to the pack, and Run has only made the thread; nothing is taken from the
  // queue before frame 1.
  EXPECT_EQ(pack->size(), 2u);
  driver.step(6);
  EXPECT_EQ(framesOf("collections"), (std::vector<uint64_t>{1}));
  EXPECT_EQ(framesOf("photos"), (std::vector<uint64_t>{4}));
}

TEST_F(ExecutorThreadTest, InterruptOfTheHostBeforeItsThreadStartedDropsEverything) {
  auto pack = std::make_shared<ExecutorPackReordered>("ExecutorPackReorder Host");
  auto host = std::make_shared<ExecutorThread>("Executor Host", pack);
  host->Set(marker("old collection")).Set(marker("old photos")).Run();
  // Interrupt reaches through to the wrapped pack and empties it, so old units cannot turn up
  // among those of the next run.
  host->Interrupt();
  EXPECT_EQ(pack->size(), 0u);
  EXPECT_FALSE(pack->isOn());
  driver.step(6);
  EXPECT_TRUE(framesOf("old collection").empty());
  EXPECT_TRUE(framesOf("old photos").empty());

  host->Set(marker("new photos")).Run();
  driver.step(2);
  // Six frames have passed, so the new thread starts in frame 7. The host and its pack are usable
  // again right after an interrupt.
  EXPECT_EQ(framesOf("new photos"), (std::vector<uint64_t>{7}));
}

TEST_F(ExecutorThreadTest, TheMainThreadExecutorPostsThroughItsHandler) {
  ExecutorThreadMain direct(std::make_shared<Runnable>(marker("posted")));
  direct.Run();
  direct.postDelayed(20);
  auto pack = std::make_shared<ExecutorPackReordered>();
  pack->Set(marker("wrapped"));
  ExecutorThreadMain wrapping(pack);
  wrapping.Run();
  driver.step(8);
  // post: end of frame 1, drain of frame 2; 20 ms: due in frame 4, drain of frame 5.
  EXPECT_EQ(framesOf("posted"), (std::vector<uint64_t>{2, 5}));
  // The wrapped pack's Run is what gets posted, so its first unit runs in the same drain as a
  // plain post.
  EXPECT_EQ(framesOf("wrapped"), (std::vector<uint64_t>{2}));
}
