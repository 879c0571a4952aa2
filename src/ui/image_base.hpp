#pragma once
// A picture view: a raw image (with an aspect-ratio fitter) that shows one texture, covering
// its parent and cropped on the longer side.
#include <memory>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/game_object.hpp"
#include "ui/component.hpp"

namespace tavo::base::component {

class ImageBase : public engine::Cloneable<ImageBase, Component> {
 public:
  // The object carrying the raw image and its aspect-ratio fitter; when not set, the first raw
  // image's object among the children is taken when created.
  engine::WeakRef<engine::GameObject> rawImage;

  // Tint of the raw image.
  void SetColor(engine::Color color);
  // Keeps and shows the picture, tinted opaque white, covering the parent.
  void SetTexture(std::shared_ptr<engine::Texture> picture);
  const std::shared_ptr<engine::Texture>& GetTexture() const { return texture; }

 protected:
  void onCreated() override;

  std::shared_ptr<engine::Texture> texture;
};

}  // namespace tavo::base::component
