#pragma once
// The real time between frames, from SDL's performance counter, and the wait that holds the frame
// loop to the display's rate where vertical sync alone does not.
#include <cstdint>
#include <functional>

namespace engine {

class FrameClock {
 public:
  // A long stall (a debugger, a suspended laptop) counts as one slow frame, not a jump in time.
  static constexpr double kLongestFrameSeconds = 1.0 / 3.0;

  // Where the time comes from: SDL's performance counter and SDL_Delay, or a test's own counter.
  struct Ticks {
    std::function<uint64_t()> now;
    uint64_t perSecond = 1;
    std::function<void(uint32_t milliseconds)> sleep;
  };
  static Ticks performanceCounter();

  explicit FrameClock(Ticks ticks = performanceCounter());

  // Seconds since the last call (the first time: since the clock was made), at most
  // kLongestFrameSeconds.
  double secondsSinceLastFrame();
  // Waits out the rest of one display period (at `refreshRate` Hz) since the last frame began.
  void paceTo(int refreshRate) const;

 private:
  Ticks ticks_;
  uint64_t last_;
};

}  // namespace engine
