/*
 * Fixes when two actions compare equal and what a call does once its target is gone. Closures are
 * equal only to their own copies, whereas bound calls are compared by object and operation. A weak
 * binding turns into a call without effect when its object dies; an owning one keeps the object
 * alive until the action is replaced.
 */
#include "parallel/action.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/weak_ref.hpp"
#include "parallel/runnable.hpp"

using tavo::base::parallel::Action;
using tavo::base::parallel::ActionParams;
using tavo::base::parallel::IRunnable;
using tavo::base::parallel::Objects;
using tavo::base::parallel::runActionOf;

namespace {

// A plain type, bound through shared or weak pointers. The empty other() serves as a second
// operation to compare with hit().
struct Counter {
  int hits = 0;
  void hit() { ++hits; }
  void other() {}
};

// The Trackable base lets an action be bound to a raw pointer and still notice that the object was
// destroyed.
struct TrackedCounter : engine::Trackable {
  int hits = 0;
  void hit() { ++hits; }
};

struct CountingRunnable : IRunnable {
  int runs = 0;
  void Run() override { ++runs; }
};

}  // namespace

TEST(ActionTest, ClosuresEqualOnlyTheirOwnCopies) {
  int calls = 0;
  Action a([&calls] { ++calls; });
  Action copy = a;
  // The same source text as the first closure, but closures cannot be compared by content, so this
  // one counts as different.
  Action twin([&calls] { ++calls; });
  EXPECT_EQ(a, copy);
  EXPECT_NE(a, twin);
  copy();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Action(), Action());
  EXPECT_NE(Action(), a);
  EXPECT_FALSE(Action());
  Action()();  // an empty action does nothing
}

TEST(ActionTest, BoundCallsEqualWhenTheyCallTheSameOperationOnTheSameObject) {
  auto first = std::make_shared<Counter>();
  auto second = std::make_shared<Counter>();
  const Action weakHit = Action::bind(std::weak_ptr<Counter>(first), &Counter::hit);
  EXPECT_EQ(weakHit, Action::bind(std::weak_ptr<Counter>(first), &Counter::hit));
  // Ownership plays no part in equality: a weak and an owning binding of the same call are equal.
  EXPECT_EQ(weakHit, Action::bindOwning(first, &Counter::hit));
  EXPECT_NE(weakHit, Action::bind(std::weak_ptr<Counter>(first), &Counter::other));
  EXPECT_NE(weakHit, Action::bind(std::weak_ptr<Counter>(second), &Counter::hit));

  auto runnable = std::make_shared<CountingRunnable>();
  EXPECT_EQ(runActionOf(runnable), runActionOf(runnable));
  EXPECT_NE(runActionOf(runnable), runActionOf(std::make_shared<CountingRunnable>()));
  runActionOf(runnable)();
  EXPECT_EQ(runnable->runs, 1);
}

TEST(ActionTest, WeakCallsDoNothingOnceTheObjectIsGone) {
  auto counter = std::make_shared<Counter>();
  const Action hit = Action::bind(std::weak_ptr<Counter>(counter), &Counter::hit);
  hit();
  EXPECT_EQ(counter->hits, 1);
  counter.reset();
  hit();  // would be a use after free under AddressSanitizer if it called through

  auto tracked = std::make_unique<TrackedCounter>();
  const Action trackedHit = Action::bind(tracked.get(), &TrackedCounter::hit);
  const Action viaRef =
      Action::bind(engine::WeakRef<TrackedCounter>(tracked.get()), &TrackedCounter::hit);
  EXPECT_EQ(trackedHit, viaRef);
  trackedHit();
  EXPECT_EQ(tracked->hits, 1);
  tracked.reset();
  trackedHit();
  // Gone targets compare only with their own copies.
  EXPECT_NE(trackedHit, viaRef);
  // The object can no longer be identified, so two bindings that were equal before its end now
  // differ, while an action still equals itself.
  EXPECT_EQ(trackedHit, trackedHit);
}

TEST(ActionTest, OwningCallsKeepTheirObjectAlive) {
  auto runnable = std::make_shared<CountingRunnable>();
  std::weak_ptr<CountingRunnable> watch = runnable;
  Action run = runActionOf(runnable);
  // From here on the action is the only owner.
  runnable.reset();
  ASSERT_FALSE(watch.expired());
  run();
  EXPECT_EQ(watch.lock()->runs, 1);
  // Overwriting the action releases its share, and with it the object.
  run = Action();
  EXPECT_TRUE(watch.expired());
}

TEST(ActionTest, ParameterisedActionsReceiveTheirArray) {
  int sum = 0;
  ActionParams add([&sum](const Objects& p) {
    // The cast needs the exact type: an element stored as anything but int would throw
    // std::bad_any_cast.
    for (const auto& v : p) sum += std::any_cast<int>(v);
  });
  add(Objects{1, 2, 3});
  EXPECT_EQ(sum, 6);
}
