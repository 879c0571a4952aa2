/*
 * Checks when posted work runs. A post first waits for the end of a frame, or for its delay, and
 * only then joins the runner's queue, which is drained in the following frame. A post made before
 * the first frame therefore runs in frame 2, and so does one made during frame 1.
 */
#include "parallel/handler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "parallel/dispatch_fixture.hpp"
#include "parallel/runnable.hpp"

using quorvel::testing::DispatchTest;
using quorvel::testing::Event;
using tavo::base::parallel::Action;
using tavo::base::parallel::Runnable;
using tavo::base::support::Handler;

namespace {

class HandlerTest : public DispatchTest {
 protected:
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
};

// A component that posts from its per-frame step, as screens do.
class Poster : public engine::Component {
 public:
  std::function<void()> onStep;

 protected:
  void onFrame() override {
    // The exchange empties onStep before the call, so a step runs once, and a step that sets
    // onStep again is kept for the next frame.
    if (onStep) std::exchange(onStep, nullptr)();
  }
};

}  // namespace

TEST_F(HandlerTest, PostsRunInPostingOrderInOneDrainAndAPostFromTheDrainInTheFrameAfter) {
  Handler handler;
  EXPECT_TRUE(handler.post(marker("a")));
  EXPECT_TRUE(handler.post(std::make_shared<Runnable>(marker("b"))));
  EXPECT_TRUE(handler.post([this, &handler] {
    mark("c");
    // Posted in the drain of frame 2, this waits for the end of that frame and runs in the drain
    // of frame 3.
    handler.post(marker("from the drain"));
  }));
  driver.step(3);
  EXPECT_EQ(trace, (std::vector<Event>{{1, "render"},
                                       {2, "a"},
                                       {2, "b"},
                                       {2, "c"},
                                       {2, "render"},
                                       {3, "from the drain"},
                                       {3, "render"}}));
}

TEST_F(HandlerTest, APostMadeDuringAFrameRunsInTheNextOne) {
  auto& poster = engine().createObject("Screen").addComponent<Poster>();
  Handler handler;
  poster.onStep = [&] { handler.post(marker("posted")); };
  driver.step(3);
  EXPECT_EQ(framesOf("posted"), (std::vector<uint64_t>{2}));
}

TEST(HandlerTimingTest, ADelayedPostRunsInTheDrainOfTheFrameAfterTheDelay) {
  struct Case {
    int64_t delay;
    double frameSeconds;
    uint64_t frame;  // posted in frame 0, before the first frame
  };
  // 60 ms at 50 ms a frame are over in frame 2, so the work runs in frame 3; 250 ms at 100 ms a
  // frame are over in frame 3 and give frame 4.
  const Case cases[] = {{0, 0.05, 2}, {50, 0.05, 2}, {60, 0.05, 3}, {100, 0.05, 3}, {250, 0.1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay));
    // A new engine for each case starts the frame count at 0 again.
    quorvel::testing::EngineDriver fresh(c.frameSeconds);
    std::vector<uint64_t> ran;
    Handler handler;
    EXPECT_TRUE(
        handler.postDelayed([&] { ran.push_back(fresh.engine().time().frameCount()); }, c.delay));
    // Two frames more than needed, so that a late or a second run would show in the list.
    fresh.step(static_cast<int>(c.frame) + 2);
    EXPECT_EQ(ran, (std::vector<uint64_t>{c.frame}));
  }
}
