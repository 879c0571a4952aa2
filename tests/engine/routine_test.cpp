/*
 * Tests the coroutine type by hand, without a frame loop: a routine is created suspended, each
 * resume() runs it to its next wait, and wait() tells what it is waiting for. Awaiting a routine
 * joins it to a chain that is driven through the outermost one. A chain can end normally, fail
 * with a stored exception, or stop because the object that owns a routine is gone. The helper
 * routines report into a trace held by reference, so the trace must outlive them.
 */
#include "engine/routine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Routine;
using engine::RoutineOwner;
using engine::Wait;

namespace {

// Three waits split the body into four parts, so it takes four resumes to finish.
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
  // The wait puts the throw into a later resume, when the parent is already suspended on this
  // routine.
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
  // Creating the routine runs none of its body, so there is no wait to report yet.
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
  // These two resumes are made on the parent but move the child, first past its seconds and then
  // past its next frame.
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
  // The exception does not leave runToEnd; it returns false and keeps the exception in the routine
  // for failure(). The parent's last trace entry is missing because the exception passed through
  // its co_await.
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
    // The flag is set when the local is destroyed, which for a suspended routine happens only if
    // its frame is destroyed.
    ~Flag() { *destroyed = true; }
  };
  bool parentGone = false, childGone = false;
  auto child = [](bool* gone) -> Routine {
    Flag f{gone};
    co_await engine::WaitForNextFrame{};
  };
  // Captures stay in the lambda object and are not copied into the frame, so child and outer are
  // declared outside the block that holds the routine.
  auto outer = [&child](bool* gone, bool* childFlag) -> Routine {
    Flag f{gone};
    co_await child(childFlag);
  };
  {
    Routine r = outer(&parentGone, &childGone);
    // One resume runs through outer into child's wait, so both frames hold a live Flag when r goes
    // out of scope.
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

// The awaiter takes an awaited routine over: awaiting one that stays where it is does not compile.
template <class R>
concept AwaitableInARoutine = requires(Routine::promise_type& promise, R&& routine) {
  // For Routine this passes an rvalue; for Routine& the reference collapses to an lvalue, which
  // must be refused.
  promise.await_transform(std::forward<R>(routine));
};
static_assert(AwaitableInARoutine<Routine>);
static_assert(!AwaitableInARoutine<Routine&>);
static_assert(!AwaitableInARoutine<const Routine&>);

namespace {

Routine countFrames(int frames, int& steps) {
  for (int i = 0; i < frames; ++i) {
    // Counted before the wait, so four frames give four steps and a fifth resume is needed to
    // leave the loop.
    ++steps;
    co_await engine::WaitForNextFrame{};
  }
}

Routine awaitHandedOver(Routine& source, std::vector<std::string>& trace, std::string label) {
  // The move happens when this body first runs, not when the routine is created. The result is
  // false if the awaited routine was stopped because its owner went.
  const bool ranToItsEnd = co_await std::move(source);
  trace.push_back(label + (ranToItsEnd ? " saw it end" : " saw it stopped"));
}

// Owns its member routines the way scene objects do: they stop when it goes.
struct Fader {
  // Released when the fader is destroyed; routineOwner() hands it over together with the object,
  // which ties the member routines to the fader's lifetime.
  std::shared_ptr<const char> life = std::make_shared<const char>('\0');
  int steps = 0;
  RoutineOwner routineOwner() const { return {this, life}; }
  Routine fade() {
    // The loop has no end of its own, so a fade that is done must have been stopped from outside.
    for (;;) {
      ++steps;  // a use after free under AddressSanitizer if it ran on after the fader went
      co_await engine::WaitForNextFrame{};
    }
  }
};

// The trace comes first: a routine whose first parameter is a Fader belongs to that fader too.
Routine awaitFade(std::vector<std::string>& trace, Fader& fader) {
  const bool ranToItsEnd = co_await fader.fade();
  trace.push_back(ranToItsEnd ? "fade ended" : "fade stopped");
}

}  // namespace

TEST(RoutineTest, AnAwaitedRoutineHasOneAwaiterThatStepsItAtItsOwnPace) {
  std::vector<std::string> trace;
  int steps = 0;
  std::optional<Routine> held = countFrames(4, steps);
  Routine first = awaitHandedOver(*held, trace, "first");
  Routine second = awaitHandedOver(*held, trace, "second");
  first.resume();
  held.reset();  // where it came from goes: nothing happens to it
  second.resume();
  ASSERT_TRUE(second.failed());
  try {
    std::rethrow_exception(second.failure());
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("a routine has one awaiter"), std::string::npos)
        << e.what();
  }
  // Starts at 1 for the resume of first above; the loop then adds three more waits and the final
  // step.
  int resumes = 1;
  for (; !first.done(); ++resumes) {
    first.resume();
    second.resume();
  }
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(resumes, 5);  // four waits, then the end
  EXPECT_EQ(trace, (std::vector<std::string>{"first saw it end"}));
}

TEST(RoutineTest, AMemberRoutineStopsWhenItsObjectGoesAndItsAwaiterHearsOfIt) {
  std::vector<std::string> trace;
  // Held by pointer so that the fader can be destroyed at a chosen moment, while its routine is
  // suspended.
  auto awaited = std::make_unique<Fader>();
  Routine awaiting = awaitFade(trace, *awaited);
  awaiting.resume();
  awaited.reset();
  // The fade is not run on; its awaiter gets false from the co_await and goes on to its end within
  // this same resume.
  awaiting.resume();
  EXPECT_TRUE(awaiting.done());
  EXPECT_FALSE(awaiting.stopped());  // the awaiter itself ran to its end
  EXPECT_EQ(trace, (std::vector<std::string>{"fade stopped"}));

  // The same again without an awaiter: the end now shows on the routine itself, which counts as
  // done and stopped but not as failed.
  auto driven = std::make_unique<Fader>();
  Routine direct = driven->fade();
  direct.resume();
  EXPECT_EQ(driven->steps, 1);
  driven.reset();
  direct.resume();
  EXPECT_TRUE(direct.done());
  EXPECT_TRUE(direct.stopped());
  EXPECT_FALSE(direct.failed());
}
