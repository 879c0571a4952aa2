#include "app/scenes/development_scenes.hpp"

#include "app/scenes/widget_scene.hpp"

namespace quorvel::app {

void registerDevelopmentScenes(engine::Engine& engine) {
  engine.registerScene(std::string(kWidgetScene), buildWidgetScene);
}

std::vector<std::string_view> developmentSceneNames() { return {kWidgetScene, kCanvasScene}; }

}  // namespace quorvel::app
