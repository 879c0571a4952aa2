#pragma once
// The game's scenes: one per screen, each holding its screen object, named after the screen
// ("ScreenPhoto" lives in "ScenePhoto", as StartScreen finds it).
#include <string_view>

#include "app/run_options.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app {

inline constexpr std::string_view kPhotoScene = "ScenePhoto";
// The scene the game opens with; the gallery's "SceneSelect" takes the sample photo's place.
inline constexpr std::string_view kFirstScene = kPhotoScene;

// Registers the game's scenes (the photo of `options.photo`, or the bundled sample).
void registerGameScenes(engine::Engine& engine, const RunOptions& options);

}  // namespace quorvel::app
