/*
 * Checks timeouts and intervals that run as timers on a host component, with delays in
 * milliseconds of game time. Frames last 50 ms, so a delay of 100 falls due in frame 2. A timer
 * ends when it is cleared through its handle or when its host's object is destroyed.
 */
#include "parallel/ext_scene_component.hpp"

#include <gtest/gtest.h>

#include "parallel/dispatch_fixture.hpp"

using quorvel::testing::DispatchTest;
using tavo::base::ExtSceneComponent;

namespace {

class ExtSceneComponentTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    driver.setFrameSeconds(0.05);
  }
  tavo::base::parallel::Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
  // This initialiser runs while the fixture is constructed, before SetUp, so the base class must
  // be able to make a probe by then.
  quorvel::testing::Probe& host = makeProbe("Host");
};

}  // namespace

TEST_F(ExtSceneComponentTest, ATimeoutRunsOnceAfterItsDelayUnlessCleared) {
  ExtSceneComponent::StartTimeout(host, marker("timeout"), 100);
  engine::RoutineHandle cleared = ExtSceneComponent::StartTimeout(host, marker("cleared"), 100);
  driver.step();
  // Cleared after 50 of its 100 ms. The other timeout on the same host is not affected.
  ExtSceneComponent::ClearTimeout(host, cleared);
  driver.step(6);
  EXPECT_EQ(framesOf("timeout"), (std::vector<uint64_t>{2}));
  EXPECT_TRUE(framesOf("cleared").empty());
}

TEST_F(ExtSceneComponentTest, AnIntervalRepeatsEveryDelayTheFirstAfterOneFullDelay) {
  engine::RoutineHandle every = ExtSceneComponent::StartInterval(host, marker("tick"), 100);
  driver.step(6);
  // The delay comes before the first tick as well, so the ticks fall at 100, 200 and 300 ms.
  EXPECT_EQ(framesOf("tick"), (std::vector<uint64_t>{2, 4, 6}));
  ExtSceneComponent::ClearInterval(host, every);
  driver.step(4);
  EXPECT_EQ(framesOf("tick").size(), 3u);
}

TEST_F(ExtSceneComponentTest, AZeroIntervalRunsOncePerFrameUntilCleared) {
  // With no delay to wait for, the interval still gives way once per frame, starting with frame 1,
  // instead of looping within one.
  engine::RoutineHandle every = ExtSceneComponent::StartInterval(host, marker("tick"), 0);
  driver.step(3);
  ExtSceneComponent::ClearInterval(host, every);
  driver.step(3);
  EXPECT_EQ(framesOf("tick"), (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(ExtSceneComponentTest, DestroyingTheHostEndsItsTimersWithoutAnotherCall) {
  ExtSceneComponent::StartInterval(host, marker("tick"), 50);
  ExtSceneComponent::StartTimeout(host, marker("timeout"), 150);
  driver.step(2);
  // Destroyed after 100 ms, when the interval has ticked twice and the timeout still has 50 ms to
  // go.
  host.gameObject().destroy();
  driver.step(5);
  EXPECT_EQ(framesOf("tick"), (std::vector<uint64_t>{1, 2}));
  EXPECT_TRUE(framesOf("timeout").empty());
}
