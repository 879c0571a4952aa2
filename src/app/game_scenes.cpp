#include "app/game_scenes.hpp"

#include "app/photo_screen.hpp"

namespace quorvel::app {

void registerGameScenes(engine::Engine& engine, const RunOptions& options) {
  const std::string photo = options.photo.empty() ? QUORVEL_SAMPLE_PHOTO : options.photo;
  engine.registerScene(std::string(kPhotoScene), [photo](engine::Scene& scene) {
    scene.createObject("ScreenPhoto").addComponent<ScreenPhoto>().photoPath = photo;
  });
}

}  // namespace quorvel::app
