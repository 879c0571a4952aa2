#pragma once
// The screens' scenes, registered with the game binary's engine: "SceneGame" and the
// development scene "canvas", the colouring screen on `--photo` (a picture's path or address;
// a file of the save folder resumes that saved colouring).
#include "app/run_options.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::screens {

void registerScreens(engine::Engine& engine, const app::RunOptions& options);

}  // namespace quorvel::screens
