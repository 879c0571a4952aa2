// The engine context: per-engine services, window notifications, hooks, time and the platform.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/runtime/trace_component.hpp"
#include "engine/wall_clock.hpp"

namespace {

using quorvel::testing::EngineDriver;
using quorvel::testing::EngineTest;
using quorvel::testing::LogRecorder;
using quorvel::testing::Trace;
using quorvel::testing::TraceComponent;

struct Counter {
  int value = 0;
};
struct NeedsEngine {
  explicit NeedsEngine(engine::Engine& e) : engine(&e) {}
  engine::Engine* engine;
};

TEST(EngineContextTest, EachEngineHasItsOwnServicesAndIsCurrentWhileItLives) {
  EXPECT_EQ(engine::Engine::current(), nullptr);
  {
    EngineDriver first;
    EXPECT_EQ(engine::Engine::current(), &first.engine());
    first.engine().services().get<Counter>().value = 5;
    EXPECT_EQ(first.engine().services().get<Counter>().value, 5);
    EXPECT_EQ(first.engine().services().get<NeedsEngine>().engine, &first.engine());
  }
  EXPECT_EQ(engine::Engine::current(), nullptr);
  EngineDriver second;
  EXPECT_EQ(second.engine().services().get<Counter>().value, 0);
}

// Engines made and freed in any order: the current one is always the newest that still lives.
// Under AddressSanitizer a stale pointer shows as soon as a service is asked for through it.
TEST(EngineContextTest, TheCurrentEngineIsTheNewestAliveWhateverTheOrderOfTheirEnds) {
  auto expectCurrent = [](const engine::Engine* expected) {
    ASSERT_EQ(engine::Engine::current(), expected);
    if (expected) ++engine::Engine::current()->services().get<Counter>().value;
  };

  // A unique_ptr reset to a new engine: the new one is made before the old one goes.
  auto replaced = std::make_unique<engine::Engine>();
  replaced = std::make_unique<engine::Engine>();
  expectCurrent(replaced.get());
  replaced.reset();
  expectCurrent(nullptr);

  // An optional emplaced again: the old one goes first.
  std::optional<engine::Engine> emplaced;
  emplaced.emplace();
  emplaced.emplace();
  expectCurrent(&*emplaced);
  emplaced.reset();
  expectCurrent(nullptr);

  // Three alive, freed oldest first, then the middle one before the newest.
  auto first = std::make_unique<engine::Engine>();
  auto second = std::make_unique<engine::Engine>();
  auto third = std::make_unique<engine::Engine>();
  first.reset();
  expectCurrent(third.get());
  third.reset();
  expectCurrent(second.get());
  second.reset();
  expectCurrent(nullptr);
}

// While an engine is torn down its objects reach their own engine, even when a newer one lives.
class AsksForItsEngine : public engine::Component {
 public:
  explicit AsksForItsEngine(const engine::Engine** seen) : seen_(seen) {}

 protected:
  void onDestroyed() override { *seen_ = engine::Engine::current(); }

 private:
  const engine::Engine** seen_;
};

TEST(EngineContextTest, AnEngineBeingFreedIsCurrentForItsOwnTeardown) {
  const engine::Engine* seen = nullptr;
  auto older = std::make_unique<engine::Engine>();
  const engine::Engine* olderAddress = older.get();
  older->createObject("screen").addComponent<AsksForItsEngine>(&seen);
  auto newer = std::make_unique<engine::Engine>();
  older.reset();
  EXPECT_EQ(seen, olderAddress);
  EXPECT_EQ(engine::Engine::current(), newer.get());
}

TEST_F(EngineTest, FocusAndPauseReachActiveComponentsAtTheStartOfTheNextFrame) {
  engine().createObject("screen").addComponent<TraceComponent>(trace, "screen");
  engine::GameObject& hidden = engine().createObject("hidden");
  hidden.addComponent<TraceComponent>(trace, "hidden");
  hidden.setActive(false);
  driver.step();
  engine().setRenderer([&] { trace.push_back("render"); });
  trace.clear();

  engine().setFocus(false);
  engine().setPaused(true);
  EXPECT_TRUE(trace.empty());
  driver.step();
  EXPECT_EQ(trace, (Trace{"screen:blur", "screen:pause", "screen:frame", "render"}));

  trace.clear();
  engine().setFocus(true);   // focus comes back
  engine().setFocus(false);  // and goes again before the frame: no change to report
  engine().setPaused(false);
  engine().setFocus(true);
  driver.step();
  EXPECT_EQ(trace, (Trace{"screen:resume", "screen:focus", "screen:frame", "render"}));
}

TEST_F(EngineTest, FrameServicesRunOncePerFrameUntilRemovedAndHooksThatThrowAreContained) {
  LogRecorder log;
  int polls = 0;
  engine::Engine::HookId id = engine().addFrameService([&] { ++polls; });
  engine().addFrameService([&] {
    if (polls == 2) engine().removeFrameService(id);
  });
  engine().setRenderer([] { throw std::runtime_error("no context"); });
  driver.step(4);
  EXPECT_EQ(polls, 2);
  EXPECT_TRUE(log.contains("EXCEPTION: no context"));
}

class Reentrant : public engine::Component {
 protected:
  void onFrame() override { engine().step(1.0); }
};

TEST_F(EngineTest, TimeAdvancesByTheFrameTimeAndBadFrameTimesCountAsZero) {
  LogRecorder log;
  driver.setFrameSeconds(0.25);
  driver.step(2);
  EXPECT_DOUBLE_EQ(engine().time().time(), 0.5);
  EXPECT_FLOAT_EQ(engine().time().deltaTime(), 0.25f);
  EXPECT_EQ(engine().time().frameCount(), 2u);
  EXPECT_EQ(engine::WallClock::nowMillis(), EngineDriver::kStartMillis + 500);

  engine().step(-1.0);
  engine().step(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(engine().time().time(), 0.5);
  EXPECT_EQ(engine().time().frameCount(), 4u);

  engine().createObject("r").addComponent<Reentrant>();
  engine().step(0.1);
  EXPECT_EQ(engine().time().frameCount(), 5u);
  EXPECT_TRUE(log.contains("called from inside a frame"));
}

TEST_F(EngineTest, HeadlessPlatformDefaultsAndQuit) {
  LogRecorder log;
  const engine::ScreenMetrics screen = engine().platform().screen();
  EXPECT_EQ(screen.width, 1280);
  EXPECT_EQ(screen.height, 720);
  EXPECT_EQ(screen.safeArea, (engine::ScreenRect{0, 0, 1280, 720}));
  EXPECT_GT(screen.dpi, 0.0f);
  EXPECT_EQ(engine().platform().id(), engine::PlatformId::LinuxPlayer);
  EXPECT_FALSE(engine().platform().version().empty());
  EXPECT_TRUE(engine().platform().openUrl("https://example.org/privacy"));
  EXPECT_EQ(driver.platform().openedUrls,
            (std::vector<std::string>{"https://example.org/privacy"}));

  EXPECT_FALSE(engine().quitRequested());
  engine().quit();
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
