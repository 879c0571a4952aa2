#pragma once
// Scenes for development and checks, started with `quorvel --scene NAME`: each shows a part of
// the game on its own, for the probe's scripts and for looking at.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace quorvel::app {

// The colouring screen on one photo (`--photo`, a bundled sample by default), without the
// gallery; the screens register it with their own scenes.
inline constexpr std::string_view kCanvasScene = "canvas";

// Registers the development scenes of the application's own parts (the widgets).
void registerDevelopmentScenes(engine::Engine& engine);
// Their names, for the usage text and the error of an unknown one.
std::vector<std::string_view> developmentSceneNames();

}  // namespace quorvel::app
