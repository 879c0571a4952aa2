/*
 * Hands the engine one builder for each of three scenes: the gallery, the colouring screen, and
 * the canvas, which is the colouring screen with its intent already set. That intent carries
 * either a picture's address or the path of a saved file, chosen by what the photo option names.
 */
#include "screens/screens.hpp"

#include <filesystem>

#include "app/app.hpp"
#include "app/game_scenes.hpp"
#include "app/scenes/development_scenes.hpp"
#include "io/storage.hpp"
#include "media/download/picture_address.hpp"
#include "screens/game/scene_game.hpp"
#include "screens/select/gallery_state.hpp"
#include "screens/select/scene_select.hpp"
#include "screens/select/screen_select.hpp"

namespace quorvel::screens {

namespace fs = std::filesystem;
namespace game = tavo::game::coloring::quorvel::screen;
using tavo::game::coloring::quorvel::App;

namespace {

// What the canvas scene opens, as the gallery would: an address as it is, a file of the save
// folder as the saved colouring it is, any other file as a picture through its file:// address.
std::shared_ptr<tavo::base::app::Intent> canvasIntent(const std::string& photo) {
  auto intent = std::make_shared<tavo::base::app::Intent>(
      tavo::base::app::ScreenClass::of<game::ScreenGame>());
  if (tavo::media::provider::isHttpAddress(photo) || tavo::media::provider::isFileAddress(photo)) {
    intent->PutExtra(game::ScreenGame::EXTRA_URL_IMAGE, photo);
    return intent;
  }
  const fs::path path = fs::absolute(photo);
  const fs::path saves = fs::path(tavo::base::io::Storage::Get().pathAppFiles) / App::folderSave;
  std::error_code error;
  // Compares the folders themselves, not their spelling. With the error code a missing save folder
  // gives false instead of throwing, and the file is taken as a picture.
  if (fs::equivalent(path.parent_path(), saves, error))
    intent->PutExtra(game::ScreenGame::EXTRA_URL_SAVE, path.string());
  else
    intent->PutExtra(game::ScreenGame::EXTRA_URL_IMAGE, "file://" + path.string());
  return intent;
}

}  // namespace

void registerScreens(engine::Engine& engine, const app::RunOptions& options) {
  engine.registerScene(std::string(app::kSelectScene), [](engine::Scene& scene) {
    game::buildSceneSelect(scene);
    // The screen must exist before it can be found, so this follows the build.
    for (game::ScreenSelect* screen : scene.findComponents<game::ScreenSelect>())
      screen->gameObject().addComponent<game::GalleryStateSection>();
  });
  engine.registerScene(std::string(game::kSceneGame),
                       [](engine::Scene& scene) { game::buildSceneGame(scene); });
  const std::string photo =
      options.photo.empty() ? std::string(QUORVEL_SAMPLE_PHOTO) : options.photo;
  // The builder keeps its own copy of `photo`, since it may run after this function returns.
  engine.registerScene(std::string(app::kCanvasScene), [photo](engine::Scene& scene) {
    game::buildSceneGame(scene).setIntent(canvasIntent(photo));
  });
}

}  // namespace quorvel::screens
