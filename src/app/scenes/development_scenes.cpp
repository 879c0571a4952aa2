/*
 * Connects the names of the development scenes with the functions that build them.
 */
#include "app/scenes/development_scenes.hpp"

#include "app/scenes/canvas_scene.hpp"
#include "app/scenes/widget_scene.hpp"

namespace quorvel::app {

void registerDevelopmentScenes(engine::Engine& engine, const std::string& photo) {
  engine.registerScene(std::string(kWidgetScene), buildWidgetScene);
  const std::string picture = photo.empty() ? std::string(QUORVEL_SAMPLE_PHOTO) : photo;
  // The builder can run after this call has returned, so it owns a copy of the path.
  engine.registerScene(std::string(kCanvasScene),
                       [picture](engine::Scene& scene) { buildCanvasScene(scene, picture); });
}

std::vector<std::string_view> developmentSceneNames() { return {kWidgetScene, kCanvasScene}; }

}  // namespace quorvel::app
