/*
 * Checks the plain executor, which runs its one unit or forwards its calls to a wrapped executor,
 * and the packs, which queue units and run one per step. A pack's Run takes the first unit at once
 * and posts itself again for the rest, so frame numbers in the trace tell the two apart: frame 0
 * is the direct call, frame 3 the first re-post. Further tests cover Out, interrupts and
 * exceptions, and the last ones use units that reach back into the executor running them.
 */
#include "parallel/executor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/log_recorder.hpp"
#include "parallel/dispatch_fixture.hpp"
#include "parallel/executor_pack.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/runnable.hpp"
#include "parallel/thread_interrupted.hpp"

using quorvel::testing::DispatchTest;
using tavo::base::parallel::Action;
using tavo::base::parallel::Executor;
using tavo::base::parallel::ExecutorPack;
using tavo::base::parallel::ExecutorPackReordered;
using tavo::base::parallel::Runnable;
using tavo::base::parallel::ThreadInterruptedException;

namespace {

class ExecutorTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    driver.setFrameSeconds(0.005);  // 10 ms are two frames
  }
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
  // Drops the render events and the frame numbers, for tests where only the order of the units
  // matters.
  std::vector<std::string> marks() const {
    std::vector<std::string> found;
    for (const quorvel::testing::Event& e : trace)
      if (e.what != "render") found.push_back(e.what);
    return found;
  }
};

// Counts the calls forwarded to it.
class RecordingExecutor : public Executor {
 public:
  void Run() override { ++runs; }
  void Out() override { ++outs; }
  void Interrupt() override { ++interrupts; }
  int runs = 0, outs = 0, interrupts = 0;
};

// One row per kind of pack, so that a test can run the same steps on both. make returns a new pack
// on each call, held by std::make_shared because a pack needs a shared owner to post itself again.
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

TEST_F(ExecutorTest, RunsItsUnitAtOnceOrForwardsEverythingToTheWrappedOne) {
  Executor plain;
  EXPECT_EQ(plain.getName(), "Executor");
  plain.Set(marker("direct")).Run();
  EXPECT_EQ(framesOf("direct"), (std::vector<uint64_t>{0}));

  auto inner = std::make_shared<ExecutorPack>("inner");
  Executor outer(inner);
  EXPECT_EQ(&outer.Set(marker("wrapped")), &outer);  // chains on the outer executor
  // Set on the outer executor lands in the wrapped pack's queue; the outer one keeps no unit of
  // its own here.
  EXPECT_EQ(inner->size(), 1u);
  outer.Run();
  EXPECT_EQ(framesOf("wrapped"), (std::vector<uint64_t>{0}));

  auto recording = std::make_shared<RecordingExecutor>();
  Executor forwarding(recording);
  forwarding.Run();
  forwarding.Out();
  forwarding.Interrupt();
  EXPECT_EQ(recording->runs + recording->outs + recording->interrupts, 3);
  EXPECT_EQ(forwarding.getExecutor(), recording);

  Executor fromRunnable(std::make_shared<Runnable>(marker("runnable")));
  fromRunnable.Run();
  EXPECT_EQ(framesOf("runnable").size(), 1u);
}

TEST_F(ExecutorTest, RunWithNothingSetIsLoggedAndHarmless) {
  quorvel::testing::LogRecorder log;
  Executor empty;
  empty.Run();
  EXPECT_TRUE(log.contains("Executor \"Executor\": Run() with no work"));
  // Without the clear, the message of the first Run would satisfy the second check as well.
  log.lines.clear();
  empty.Set(std::shared_ptr<tavo::base::parallel::IRunnable>()).Run();
  EXPECT_TRUE(log.contains("Run() with no work"));

  auto pack = std::make_shared<ExecutorPack>();
  pack->Set(std::shared_ptr<tavo::base::parallel::IRunnable>()).Set(marker("after none"));
  pack->Run();  // a none entry is skipped
  driver.step(5);
  // The empty entry still uses up a step: Run takes it in frame 0, and the marker has to wait for
  // the re-post in frame 3.
  EXPECT_EQ(framesOf("after none"), (std::vector<uint64_t>{3}));
}

TEST_F(ExecutorTest, APackRunsOneUnitPerStepTenMillisecondsApart) {
  auto pack = std::make_shared<ExecutorPack>("ExecutorPackLoadSave");
  pack->Set(marker("1")).Set(std::make_shared<Runnable>(marker("2"))).Set(marker("3"));
  pack->Run();
  EXPECT_TRUE(pack->isOn());
  EXPECT_EQ(framesOf("1"), (std::vector<uint64_t>{0}));
  driver.step(10);
  // A re-post waits 10 ms (due in frame +2) and runs in the runner's drain of the frame after.
  EXPECT_EQ(framesOf("2"), (std::vector<uint64_t>{3}));
  EXPECT_EQ(framesOf("3"), (std::vector<uint64_t>{6}));
  EXPECT_EQ(pack->size(), 0u);
}

TEST_F(ExecutorTest, RunOnAnEmptyPackOnlySetsOn) {
  auto pack = std::make_shared<ExecutorPack>();
  pack->Run();
  EXPECT_TRUE(pack->isOn());
  // With no unit taken there is nothing to follow up, so no routine is left waiting out the 10 ms.
  EXPECT_EQ(engine().routines().runningCount(), 0u);  // no re-post
}

TEST_F(ExecutorTest, PackToBackQueuesARunnableAgain) {
  auto pack = std::make_shared<ExecutorPack>();
  auto unit = std::make_shared<Runnable>(marker("unit"));
  // This pack's toBack appends without removing the queued entry, so the same runnable runs twice.
  // On ExecutorPackReordered the same call moves the entry and the size stays 1.
  pack->Set(unit).toBack(unit);
  EXPECT_EQ(pack->size(), 2u);
  pack->Run();
  driver.step(5);
  EXPECT_EQ(framesOf("unit"), (std::vector<uint64_t>{0, 3}));
}

TEST_F(ExecutorTest, OutEmptiesThePackButAScheduledRePostDrainsWhatCameSince) {
  auto pack = std::make_shared<ExecutorPack>();
  pack->Set(marker("1")).Set(marker("dropped"));
  pack->Run();
  // Out empties the queue but does not cancel the re-post that Run has scheduled. That re-post
  // arrives in frame 3, finds the unit set in the meantime, runs it and turns the pack on again.
  pack->Out();
  EXPECT_FALSE(pack->isOn());
  EXPECT_EQ(pack->size(), 0u);
  pack->Set(marker("since"));
  driver.step(5);
  EXPECT_TRUE(framesOf("dropped").empty());
  EXPECT_EQ(framesOf("since"), (std::vector<uint64_t>{3}));
  EXPECT_TRUE(pack->isOn());
}

TEST_F(ExecutorTest, AnInterruptedUnitStopsThePackAndOtherFailuresLeaveTheStep) {
  auto interrupted = std::make_shared<ExecutorPack>();
  interrupted->Set([] { throw ThreadInterruptedException(); }).Set(marker("waits"));
  interrupted->Run();
  // The pack swallows the interrupt exception and turns itself off, but keeps the units behind the
  // interrupted one in its queue.
  EXPECT_FALSE(interrupted->isOn());
  EXPECT_EQ(interrupted->size(), 1u);

  auto failing = std::make_shared<ExecutorPack>();
  failing->Set([] { throw std::runtime_error("bad unit"); }).Set(marker("next run"));
  // Any other exception leaves Run before the re-post is made. The failed unit is already off the
  // queue and the pack stays on, so only another Run, here in frame 5, reaches the next unit.
  EXPECT_THROW(failing->Run(), std::runtime_error);
  EXPECT_TRUE(failing->isOn());

  driver.step(5);  // neither re-posted itself
  EXPECT_TRUE(framesOf("waits").empty());
  EXPECT_TRUE(framesOf("next run").empty());
  failing->Run();
  EXPECT_EQ(framesOf("next run"), (std::vector<uint64_t>{5}));
}

TEST_F(ExecutorTest, ARePostOfADroppedPackDoesNothing) {
  auto pack = std::make_shared<ExecutorPack>();
  pack->Set(marker("1")).Set(marker("2"));
  pack->Run();
  // The pending re-post does not keep the pack alive, so whoever queues units must hold the pack
  // until they have run.
  pack.reset();
  driver.step(5);  // under AddressSanitizer a call through would be a use after free
  EXPECT_TRUE(framesOf("2").empty());
}

TEST_F(ExecutorTest, APackThatIsNotSharedSaysWhyItCannotRePost) {
  quorvel::testing::LogRecorder log;
  // A pack on the stack has no shared owner from which a re-post could take a weak reference. It
  // reports this in the log when the second unit would need one.
  ExecutorPack pack;
  pack.Set(marker("1")).Set(marker("2"));
  pack.Run();
  EXPECT_TRUE(log.contains("make it with std::make_shared"));
}

// Units that reach back into the executor running them: start a further chain, set the next
// unit, or drop the executor's last owner. Under AddressSanitizer a unit whose closure or pack is
// freed while it still runs shows as a use after free.
TEST_F(ExecutorTest, AUnitThatRunsItsOwnPackStartsAFurtherChainAndFinishesIntact) {
  for (const PackKind& kind : kPacks) {
    SCOPED_TRACE(kind.name);
    trace.clear();
    std::shared_ptr<Executor> pack = kind.make();
    // Weak, because the closure is stored in the pack itself: a shared pointer in it would make
    // the pack own itself for as long as the unit is queued.
    const std::weak_ptr<Executor> self = pack;
    pack->Set([this, self, tail = kTail] {
      mark("first");
      self.lock()->Run();  // a further chain: takes the next unit at once
      mark(tail);
    });
    pack->Set(marker("second")).Set(marker("third"));
    // In frame 0 the outer Run takes the first unit, whose nested Run takes the second before the
    // first has finished. Both calls then post again; one of these re-posts takes the third unit
    // and the other finds the queue empty.
    pack->Run();
    driver.step(10);
    // Each unit is taken exactly once, by whichever chain comes first.
    EXPECT_EQ(marks(), (std::vector<std::string>{"first", "second", kTail, "third"}));
  }
}

TEST_F(ExecutorTest, AUnitThatSetsItsExecutorsNextUnitFinishesIntact) {
  auto executor = std::make_shared<Executor>();
  // Setting the next unit replaces the closure that is running at that moment, so Run must hold on
  // to it until it returns. The tail is read after the replacement to prove that it does.
  executor->Set([this, executor = executor.get(), tail = kTail] {
    executor->Set(marker("next"));
    mark(tail);
  });
  executor->Run();
  executor->Run();
  EXPECT_EQ(marks(), (std::vector<std::string>{kTail, "next"}));
}

TEST_F(ExecutorTest, APackWhoseUnitDropsItsLastOwnerFinishesTheStepAndPostsNothingMore) {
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
    // The unit empties the pack variable during the call, so the call goes through a pointer taken
    // beforehand.
    Executor* raw = pack.get();
    raw->Run();
    // This also proves that no re-post holds the pack strongly: one that did would keep it alive
    // here and run the second unit later.
    EXPECT_TRUE(watch.expired());  // freed once its step was over
    driver.step(10);
    EXPECT_EQ(marks(), (std::vector<std::string>{kTail}));
  }
}
