#pragma once
// A fresh headless engine for one test: its own context, a chosen frame time and a wall clock
// that advances with the frames. Nothing sleeps; frames are stepped by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/wall_clock.hpp"

namespace quorvel::testing {

class EngineDriver {
 public:
  // 2026-01-01T00:00:00Z: a fixed start so that times in a test are the same on every run.
  static constexpr int64_t kStartMillis = 1767225600000;

  explicit EngineDriver(double frameSeconds = 1.0 / 60.0)
      : frameSeconds_(frameSeconds), engine_(std::make_unique<engine::Engine>()) {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform_ = platform.get();
    engine_->setPlatform(std::move(platform));
    engine::WallClock::setSource([this] { return wallMillis_; });
  }
  ~EngineDriver() {
    engine_.reset();
    engine::WallClock::setSource({});
  }
  EngineDriver(const EngineDriver&) = delete;
  EngineDriver& operator=(const EngineDriver&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::Input& input() { return engine_->input(); }
  engine::HeadlessPlatform& platform() { return *platform_; }
  double frameSeconds() const { return frameSeconds_; }
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  int64_t wallMillis() const { return wallMillis_; }

  // Steps `frames` frames of the chosen frame time.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Set before the frame, so the frame reads its own time; from the sum, so it never drifts.
      elapsedSeconds_ += frameSeconds_;
      wallMillis_ = kStartMillis + std::llround(elapsedSeconds_ * 1000.0);
      engine_->step(frameSeconds_);
    }
  }
  // Steps until `done` holds, at most `maxFrames` frames; returns whether it came to hold.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Registers a scene, loads it and steps the frame at whose end it is built.
  engine::Scene& loadScene(const std::string& name, engine::Scene::Builder builder) {
    engine_->registerScene(name, std::move(builder));
    engine_->loadSceneAsync(name);
    step();
    return engine_->activeScene();
  }

 private:
  double frameSeconds_;
  double elapsedSeconds_ = 0.0;
  int64_t wallMillis_ = kStartMillis;
  std::unique_ptr<engine::Engine> engine_;
  engine::HeadlessPlatform* platform_ = nullptr;
};

// GoogleTest fixture: TEST_F(MyTest, ...) with `driver` ready. `trace` is a recorder of events
// that outlives the engine, so components and routine frames may still write to it while the
// engine is torn down at the end of the test.
class EngineTest : public ::testing::Test {
 protected:
  std::vector<std::string> trace;
  EngineDriver driver;
  engine::Engine& engine() { return driver.engine(); }
};

}  // namespace quorvel::testing
