/*
 * Registers a builder for each game scene under the name that openScreen derives from its screen
 * class.
 */
#include "app/game_scenes.hpp"

#include "app/photo_screen.hpp"
#include "app/probe/gallery_state.hpp"
#include "screens/select/scene_select.hpp"
#include "screens/select/screen_select.hpp"

namespace quorvel::app {

void registerGameScenes(engine::Engine& engine, const RunOptions& options) {
  engine.registerScene(std::string(kSelectScene), [](engine::Scene& scene) {
    using tavo::game::coloring::quorvel::screen::ScreenSelect;
    tavo::game::coloring::quorvel::screen::buildSceneSelect(scene);
    // The probe sections are added after the build, because the screens they attach to must exist
    // first.
    for (ScreenSelect* screen : scene.findComponents<ScreenSelect>())
      screen->gameObject().addComponent<probe::GalleryStateSection>();
  });
  const std::string photo = options.photo.empty() ? QUORVEL_SAMPLE_PHOTO : options.photo;
  // The path is captured by value, so the builder doesn't depend on the lifetime of `options`.
  engine.registerScene(std::string(kPhotoScene), [photo](engine::Scene& scene) {
    scene.createObject("ScreenPhoto").addComponent<ScreenPhoto>().photoPath = photo;
  });
}

}  // namespace quorvel::app
