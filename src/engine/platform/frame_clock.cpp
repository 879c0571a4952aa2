/*
 * Measures the time between frames and sleeps off the rest of a display period. Both steps share
 * last_: secondsSinceLastFrame moves it and paceTo only reads it, so pacing belongs after the
 * frame's work.
 */
#include "engine/platform/frame_clock.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

FrameClock::Ticks FrameClock::performanceCounter() {
  return {[] { return uint64_t(SDL_GetPerformanceCounter()); },
          uint64_t(SDL_GetPerformanceFrequency()),
          [](uint32_t milliseconds) { SDL_Delay(milliseconds); }};
}

FrameClock::FrameClock(Ticks ticks) : ticks_(std::move(ticks)), last_(ticks_.now()) {}

double FrameClock::secondsSinceLastFrame() {
  const uint64_t now = ticks_.now();
  const double seconds = double(now - last_) / double(ticks_.perSecond);
  last_ = now;
  return std::min(seconds, kLongestFrameSeconds);
}

void FrameClock::paceTo(int refreshRate) const {
  if (refreshRate <= 0) return;
  const double period = 1.0 / refreshRate;
  const double spent = double(ticks_.now() - last_) / double(ticks_.perSecond);
  // At 60 Hz with 10 ms spent, 6.67 ms remain and the cast sleeps 6.
  if (spent < period) ticks_.sleep(uint32_t((period - spent) * 1000.0));
}

}  // namespace engine
