#pragma once
// Scenes for development and checks, started with `quorvel --scene NAME`: each shows a part of
// the game on its own, for the probe's scripts and for looking at.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace quorvel::app {

// Registers every development scene with the engine; `photo` is the picture the canvas scene
// colours (a bundled sample when empty).
void registerDevelopmentScenes(engine::Engine& engine, const std::string& photo);
// Their names, for the usage text and the error of an unknown one.
std::vector<std::string_view> developmentSceneNames();

}  // namespace quorvel::app
