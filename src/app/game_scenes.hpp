#pragma once
// The game's scenes: one per screen, each holding its screen object, named after the screen
// ("ScreenPhoto" lives in "ScenePhoto", as StartScreen finds it).
#include <string_view>

#include "app/run_options.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app {

inline constexpr std::string_view kPhotoScene = "ScenePhoto";
inline constexpr std::string_view kSelectScene = "SceneSelect";
// The scene the game opens with: the gallery, or the photo screen for `--photo`.
inline std::string_view firstScene(const RunOptions& options) {
  return options.photo.empty() ? kSelectScene : kPhotoScene;
}

// Registers the game's scenes: the gallery, and the photo of `options.photo` (or the bundled
// sample) on a screen of its own.
void registerGameScenes(engine::Engine& engine, const RunOptions& options);

}  // namespace quorvel::app
