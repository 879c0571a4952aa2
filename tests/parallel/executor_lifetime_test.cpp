// Units that reach back into the executor running them: start a further chain, set the next
// unit, or drop the executor's last owner. Under AddressSanitizer a unit whose closure or pack is
// freed while it still runs shows as a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "parallel/dispatch_fixture.hpp"
#include "parallel/executor.hpp"
#include "parallel/executor_pack.hpp"
#include "parallel/executor_pack_reordered.hpp"

using quorvel::testing::DispatchTest;
using quorvel::testing::Event;
using tavo::base::parallel::Action;
using tavo::base::parallel::Executor;
using tavo::base::parallel::ExecutorPack;
using tavo::base::parallel::ExecutorPackReordered;

namespace {

class ExecutorLifetimeTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    driver.setFrameSeconds(0.005);  // 10 ms are two frames
  }
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
  std::vector<std::string> marks() const {
    std::vector<std::string> found;
    for (const Event& e : trace)
      if (e.what != "render") found.push_back(e.what);
    return found;
  }
};

struct PackKind {
  const char* name;
  std::function<std::shared_ptr<Executor>()> make;
};

const PackKind kPacks[] = {
    {"ExecutorPack", [] { return std::make_shared<ExecutorPack>("ExecutorPackLoadSave"); }},
    {"ExecutorPackReordered", [] { return std::make_shared<ExecutorPackReordered>("Host"); }},
};

// Long enough to live on the heap, so reading a freed closure's copy of it is seen.
const std::string kTail = "the rest of the unit, after the nested run";

}  // namespace

TEST_F(ExecutorLifetimeTest, AUnitThatRunsItsOwnPackStartsAFurtherChainAndFinishesIntact) {
  for (const PackKind& kind : kPacks) {
    SCOPED_TRACE(kind.name);
    trace.clear();
    std::shared_ptr<Executor> pack = kind.make();
    const std::weak_ptr<Executor> self = pack;
    pack->Set([this, self, tail = kTail] {
      mark("first");
      self.lock()->Run();  // a further chain: takes the next unit at once
      mark(tail);
    });
    pack->Set(marker("second")).Set(marker("third"));
    pack->Run();
    driver.step(10);
    // Each unit is taken exactly once, by whichever chain comes first.
    EXPECT_EQ(marks(), (std::vector<std::string>{"first", "second", kTail, "third"}));
  }
}

TEST_F(ExecutorLifetimeTest, AUnitThatSetsItsExecutorsNextUnitFinishesIntact) {
  auto executor = std::make_shared<Executor>();
  executor->Set([this, executor = executor.get(), tail = kTail] {
    executor->Set(marker("next"));
    mark(tail);
  });
  executor->Run();
  executor->Run();
  EXPECT_EQ(marks(), (std::vector<std::string>{kTail, "next"}));
}

TEST_F(ExecutorLifetimeTest, APackWhoseUnitDropsItsLastOwnerFinishesTheStepAndPostsNothingMore) {
  for (const PackKind& kind : kPacks) {
    SCOPED_TRACE(kind.name);
    trace.clear();
    std::shared_ptr<Executor> pack = kind.make();
    const std::weak_ptr<Executor> watch = pack;
    pack->Set([this, &pack, tail = kTail] {
      pack.reset();
      mark(tail);
    });
    pack->Set(marker("never"));
    Executor* raw = pack.get();
    raw->Run();
    EXPECT_TRUE(watch.expired());  // freed once its step was over
    driver.step(10);
    EXPECT_EQ(marks(), (std::vector<std::string>{kTail}));
  }
}
