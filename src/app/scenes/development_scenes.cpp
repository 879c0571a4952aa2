#include "app/scenes/development_scenes.hpp"

#include "app/scenes/ads_scene.hpp"
#include "app/scenes/widget_scene.hpp"

namespace quorvel::app {

void registerDevelopmentScenes(engine::Engine& engine) {
  engine.registerScene(std::string(kWidgetScene), buildWidgetScene);
  engine.registerScene(std::string(kAdsScene), buildAdsScene);
}

std::vector<std::string_view> developmentSceneNames() {
  return {kWidgetScene, kCanvasScene, kAdsScene};
}

}  // namespace quorvel::app
