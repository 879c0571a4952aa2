#pragma once
// The gallery's scene, "SceneSelect", built in code: the screen object, the screen watcher and
// the canvas with the title bar, the collection strip, the offline line, the picture grid, the
// page strip and the two dialogs (settings, delete).
#include "engine/runtime/scene.hpp"

namespace tavo::game::coloring::quorvel::screen {

inline constexpr const char* kSceneSelect = "SceneSelect";

void buildSceneSelect(engine::Scene& scene);

}  // namespace tavo::game::coloring::quorvel::screen
