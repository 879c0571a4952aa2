#pragma once
// Game time: advances by the frame time at the start of every frame and is read once per frame,
// so every component and routine of a frame sees the same time.
#include <cstdint>

namespace engine {

class GameTime {
 public:
  // Seconds of game time since the engine started, including the current frame.
  double time() const { return time_; }
  // The duration of the current (last stepped) frame in seconds.
  float deltaTime() const { return deltaTime_; }
  // Frames stepped so far; the current frame's number (0 before the first one).
  uint64_t frameCount() const { return frameCount_; }

  void advance(double frameSeconds) {
    time_ += frameSeconds;
    deltaTime_ = static_cast<float>(frameSeconds);
    ++frameCount_;
  }

 private:
  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
