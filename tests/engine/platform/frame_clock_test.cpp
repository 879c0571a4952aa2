// The frame clock on a counter the test drives: measured frames, the cap on a stall, and the wait
// that fills up a display period.
#include "engine/platform/frame_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A millisecond counter that only moves when the test (or the clock's own sleep) moves it.
struct DrivenTicks {
  uint64_t now = 5000;
  std::vector<uint32_t> sleeps;

  engine::FrameClock::Ticks ticks() {
    return {[this] { return now; }, 1000,
            [this](uint32_t ms) {
              sleeps.push_back(ms);
              now += ms;
            }};
  }
};

}  // namespace

TEST(FrameClockTest, FramesAreMeasuredFromTheLastCallAndAStallCountsAsOneSlowFrame) {
  DrivenTicks driven;
  engine::FrameClock clock(driven.ticks());
  driven.now += 16;
  EXPECT_DOUBLE_EQ(clock.secondsSinceLastFrame(), 0.016);
  driven.now += 40;
  EXPECT_DOUBLE_EQ(clock.secondsSinceLastFrame(), 0.040);
  driven.now += 5000;  // a debugger stop
  EXPECT_DOUBLE_EQ(clock.secondsSinceLastFrame(), engine::FrameClock::kLongestFrameSeconds);
  EXPECT_DOUBLE_EQ(clock.secondsSinceLastFrame(), 0.0);
}

TEST(FrameClockTest, PacingWaitsOutTheRestOfTheDisplayPeriodOnly) {
  const struct {
    int refreshRate;
    uint64_t spentMs;
    std::vector<uint32_t> sleeps;
  } cases[] = {
      {60, 5, {11}},  // 16.7 ms a frame: 11 ms left, rounded down
      {30, 10, {23}},
      {60, 20, {}},  // a slow frame waits for nothing
      {0, 0, {}},    // no known rate: no wait rather than an endless one
  };
  for (const auto& c : cases) {
    DrivenTicks driven;
    engine::FrameClock clock(driven.ticks());
    clock.secondsSinceLastFrame();
    driven.now += c.spentMs;
    clock.paceTo(c.refreshRate);
    EXPECT_EQ(driven.sleeps, c.sleeps) << c.refreshRate << " Hz after " << c.spentMs << " ms";
  }
}
