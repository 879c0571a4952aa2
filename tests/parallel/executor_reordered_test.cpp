/*
 * Checks the pack whose queue can be rearranged before it runs, and what it does when a unit
 * throws or the list is emptied. Units are closures that mark a name in the fixture's trace; the
 * tests queue them, run the pack, step the driver and then read the order or the frame numbers
 * from the trace. Run takes the first unit at once in the current frame, and with 5 ms frames each
 * later unit comes three frames after the one before it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/log_recorder.hpp"
#include "parallel/dispatch_fixture.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/runnable.hpp"

using quorvel::testing::DispatchTest;
using tavo::base::parallel::ExecutorPackReordered;
using tavo::base::parallel::IRunnable;
using tavo::base::parallel::Runnable;

namespace {

class ExecutorPackReorderedTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    driver.setFrameSeconds(0.005);
  }
  std::shared_ptr<Runnable> unit(std::string what) {
    return std::make_shared<Runnable>([this, what] { mark(what); });
  }
  // Runs the whole list, one unit per step, and returns the order of the marks.
  std::vector<std::string> drain(ExecutorPackReordered& pack) {
    pack.Run();
    // At three frames per unit, thirty steps leave room for ten more units after the one that Run
    // takes at once.
    driver.step(30);
    std::vector<std::string> order;
    for (const auto& e : trace)
      if (e.what != "render") order.push_back(e.what);
    return order;
  }
};

}  // namespace

TEST_F(ExecutorPackReorderedTest, ReorderMovesQueuedEntriesAndIgnoresOthers) {
  struct Case {
    const char* name;
    std::function<void(ExecutorPackReordered&, std::vector<std::shared_ptr<Runnable>>&)> move;
    std::vector<std::string> order;
  };
  // Each move starts from a, b, c. Moving a to index 1 lets b slide to the front and gives b, a,
  // c; an index past the end, such as 99, means the last place.
  const std::vector<Case> cases = {
      {"toFront of the last", [](auto& p, auto& u) { p.toFront(u[2]); }, {"c", "a", "b"}},
      {"toBack of the first", [](auto& p, auto& u) { p.toBack(u[0]); }, {"b", "c", "a"}},
      {"reorder to the middle", [](auto& p, auto& u) { p.reorder(u[0], 1); }, {"b", "a", "c"}},
      {"reorder past the end", [](auto& p, auto& u) { p.reorder(u[0], 99); }, {"b", "c", "a"}},
      {"a runnable not queued", [this](auto& p, auto&) { p.toFront(unit("x")); }, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    auto pack = std::make_shared<ExecutorPackReordered>("ExecutorPackReorder Host");
    std::vector<std::shared_ptr<Runnable>> units = {unit("a"), unit("b"), unit("c")};
    for (auto& u : units) pack->Set(u);
    c.move(*pack, units);
    // A move neither loses nor doubles an entry, and naming a runnable that is not queued does not
    // add it.
    EXPECT_EQ(pack->size(), 3u);
    EXPECT_EQ(drain(*pack), c.order);
  }
}

TEST_F(ExecutorPackReorderedTest, ToBackOfTheOnlyEntryLeavesItWhereItIs) {
  auto pack = std::make_shared<ExecutorPackReordered>();
  auto only = unit("only");
  pack->Set(only).toBack(only);
  EXPECT_EQ(pack->size(), 1u);
  EXPECT_EQ(drain(*pack), (std::vector<std::string>{"only"}));
}

TEST_F(ExecutorPackReorderedTest, AFailingUnitIsLoggedAndTheNextRunsTenMillisecondsLater) {
  quorvel::testing::LogRecorder log;
  auto pack = std::make_shared<ExecutorPackReordered>();
  pack->Set([] { throw std::runtime_error("listing failed"); }).Set(unit("next"));
  pack->Run();
  EXPECT_TRUE(pack->isOn());
  EXPECT_TRUE(log.contains("EXCEPTION: listing failed\r\n"));
  driver.step(5);
  // The throw happens in frame 0, inside Run. The 10 ms wait is over in frame 2 and the unit runs
  // in the drain of frame 3, the same spacing as after a unit that succeeds.
  EXPECT_EQ(framesOf("next"), (std::vector<uint64_t>{3}));
}

TEST_F(ExecutorPackReorderedTest, OutAndInterruptEmptyTheListUntilTheNextRun) {
  auto pack = std::make_shared<ExecutorPackReordered>();
  pack->Set(unit("a")).Set(unit("b"));
  pack->Interrupt();
  EXPECT_FALSE(pack->isOn());
  EXPECT_EQ(pack->size(), 0u);
  // Interrupt does not retire the pack: it takes new units and runs again. Unit c runs inside Run,
  // so the Out that follows comes too late to drop it.
  pack->Set(unit("c")).Run();
  pack->Out();
  driver.step(5);
  EXPECT_EQ(framesOf("c").size(), 1u);
  EXPECT_TRUE(framesOf("a").empty());
}
