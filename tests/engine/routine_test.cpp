#include "engine/routine.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Routine;
using engine::Wait;

namespace {

Routine steps(std::vector<std::string>& trace) {
  trace.push_back("start");
  co_await engine::WaitForSeconds{0.1f};
  trace.push_back("after seconds");
  co_await engine::WaitForNextFrame{};
  trace.push_back("after next frame");
  co_await engine::WaitForEndOfFrame{};
  trace.push_back("end");
}

Routine failing(std::vector<std::string>& trace) {
  trace.push_back("child start");
  co_await engine::WaitForNextFrame{};
  throw std::runtime_error("stage failed");
}

Routine parent(std::vector<std::string>& trace, bool childFails) {
  trace.push_back("parent start");
  if (childFails) {
    co_await failing(trace);
  } else {
    co_await steps(trace);
  }
  trace.push_back("parent end");
}

}  // namespace

TEST(RoutineTest, NothingRunsUntilResumedAndEachResumeRunsToTheNextWait) {
  std::vector<std::string> trace;
  Routine r = steps(trace);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(r.wait().kind, Wait::Kind::None);

  r.resume();
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  EXPECT_EQ(r.wait().kind, Wait::Kind::Seconds);
  EXPECT_FLOAT_EQ(r.wait().seconds, 0.1f);
  r.resume();
  EXPECT_EQ(r.wait().kind, Wait::Kind::NextFrame);
  r.resume();
  EXPECT_EQ(r.wait().kind, Wait::Kind::EndOfFrame);
  r.resume();
  EXPECT_TRUE(r.done());
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(trace.back(), "end");
}

TEST(RoutineTest, AwaitedRoutineStartsAtOnceAndItsWaitsAreTheChainsWaits) {
  std::vector<std::string> trace;
  Routine r = parent(trace, false);
  r.resume();
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "start"}));
  EXPECT_EQ(r.wait().kind, Wait::Kind::Seconds);
  r.resume();
  r.resume();
  EXPECT_EQ(r.wait().kind, Wait::Kind::EndOfFrame);
  r.resume();  // the child ends and the parent goes on in the same step
  EXPECT_TRUE(r.done());
  EXPECT_EQ(trace.back(), "parent end");
}

TEST(RoutineTest, FailureOfAnAwaitedRoutineEndsTheChainAsFailed) {
  std::vector<std::string> trace;
  Routine r = parent(trace, true);
  EXPECT_FALSE(engine::runToEnd(r));
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
  try {
    std::rethrow_exception(r.failure());
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "stage failed");
  }
}

TEST(RoutineTest, DestroyingASuspendedChainDestroysItsFrames) {
  struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
  };
  bool parentGone = false, childGone = false;
  auto child = [](bool* gone) -> Routine {
    Flag f{gone};
    co_await engine::WaitForNextFrame{};
  };
  auto outer = [&child](bool* gone, bool* childFlag) -> Routine {
    Flag f{gone};
    co_await child(childFlag);
  };
  {
    Routine r = outer(&parentGone, &childGone);
    r.resume();
    EXPECT_FALSE(childGone);
  }
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
}

TEST(RoutineTest, RunToEndIgnoresWaits) {
  std::vector<std::string> trace;
  Routine r = steps(trace);
  EXPECT_TRUE(engine::runToEnd(r));
  EXPECT_EQ(trace.size(), 4u);
}
