#pragma once
// The screen's orientation as the screens and widgets compare it: 1 landscape (height < width),
// 2 portrait; 0 stands for "not seen yet" in the watchers that report changes.
#include "engine/runtime/engine.hpp"

namespace tavo::base::component {

inline constexpr int kOrientationLandscape = 1;
inline constexpr int kOrientationPortrait = 2;

int GetOrientation(engine::Engine& engine);

}  // namespace tavo::base::component
