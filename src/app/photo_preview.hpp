#pragma once
// What the game shows until its screens exist: a photo, fitted to the window over a tiled
// background, drawn through the renderer into a multisampled target when the window's size
// changes and shown on the screen every frame (the way the colouring page will be drawn).
#include <cstdint>
#include <memory>

#include "engine/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"

namespace quorvel::app {

class PhotoPreview {
 public:
  explicit PhotoPreview(engine::Image photo);

  // Draws the frame onto the screen as `camera` sees it.
  void render(engine::Graphics& graphics, const engine::Camera& camera);

 private:
  void fitToView(const engine::Camera& camera);

  std::shared_ptr<engine::Mesh> quad_;
  std::shared_ptr<engine::Material> background_;
  std::shared_ptr<engine::Material> photo_;
  std::shared_ptr<engine::Material> frame_;  // shows the target on the screen
  std::shared_ptr<engine::RenderTarget> target_;
  uint64_t drawnOnDevice_ = 0;  // the device epoch the target was drawn on
  engine::Matrix4x4 photoMatrix_;
  engine::Matrix4x4 backgroundMatrix_;
};

// The bundled sample photo, or a plain grey picture (with the reason in the log) when `path`
// cannot be read.
engine::Image loadPhoto(const std::string& path);

}  // namespace quorvel::app
