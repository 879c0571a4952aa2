#pragma once
// Headless runs (tests, CI, scripted runs): SDL's offscreen video driver with Mesa's software
// OpenGL (llvmpipe), the same code path as a windowed run otherwise.
#include <span>
#include <string_view>

namespace engine {

// True when QUORVEL_HEADLESS=1 is set or `--headless` is among the arguments.
bool headlessRequested(std::span<const std::string_view> args = {});

// Points SDL at the offscreen driver and Mesa at llvmpipe. Other driver settings the environment
// already has are kept, so a run can still pick them on purpose. Call before SDL starts video.
void selectHeadlessDrivers();

}  // namespace engine
