#pragma once
// The sample-photo view as a screen of its own (scene "ScenePhoto"): the bundled photo, or the
// one of `--photo`, fitted to the window over a tiled background. The game's first screen until
// the gallery takes its place.
#include <optional>
#include <string>

#include "app/frame/screen_base.hpp"
#include "app/photo_preview.hpp"

namespace quorvel::app {

class ScreenPhoto : public tavo::base::app::ScreenBase {
 public:
  // The screen of the active scene, when it is this one.
  static ScreenPhoto* shown(engine::Engine& engine);

  // Draws the photo; nothing before the screen's first frame.
  void render(engine::Graphics& graphics, const engine::Camera& camera);

  std::string photoPath;

 protected:
  void onCreate() override;

 private:
  std::optional<PhotoPreview> preview_;
};

}  // namespace quorvel::app
