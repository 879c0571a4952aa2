/*
 * Loads the photo when the screen is created and forwards each render call to the preview, which
 * does not exist before then.
 */
#include "app/photo_screen.hpp"

namespace quorvel::app {

ScreenPhoto* ScreenPhoto::shown(engine::Engine& engine) {
  return dynamic_cast<ScreenPhoto*>(tavo::base::app::ScreenBase::current(engine));
}

void ScreenPhoto::onCreate() {
  ScreenBase::onCreate();
  // photoPath is read just here, so it has to be set before creation.
  preview_.emplace(loadPhoto(photoPath));
}

void ScreenPhoto::render(engine::Graphics& graphics, const engine::Camera& camera) {
  if (preview_) preview_->render(graphics, camera);
}

}  // namespace quorvel::app
