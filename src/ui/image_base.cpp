/*
 * Finds a raw image from its object down and puts a tint or texture on it, shaping it through the
 * fitter beside it.
 */
#include "ui/image_base.hpp"

#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/layout/size_fitters.hpp"

namespace tavo::base::component {

using engine::ui::AspectRatioFitter;
using engine::ui::RawImage;

void ImageBase::onCreated() {
  if (rawImage) return;
  if (auto* raw = gameObject().getComponentInChildren<RawImage>(true))
    rawImage = &raw->gameObject();
}

void ImageBase::SetColor(engine::Color color) {
  if (auto* object = rawImage.get())
    if (auto* raw = object->getComponent<RawImage>()) raw->setColor(color);
}

void ImageBase::SetTexture(std::shared_ptr<engine::Texture> picture) {
  texture = std::move(picture);
  engine::GameObject* object = rawImage.get();
  if (!object) return;
  if (auto* raw = object->getComponent<RawImage>()) {
    // Clears a tint left by SetColor, which would otherwise colour the new picture.
    raw->setColor(engine::Color::white());
    raw->setTexture(texture);
  }
  auto* fitter = object->getComponent<AspectRatioFitter>();
  // A null or zero-height texture leaves the last ratio and avoids a division by zero; 1600 x 900
  // gives about 1.78.
  if (!fitter || !texture || texture->height() <= 0) return;
  fitter->setMode(AspectRatioFitter::Mode::EnvelopeParent);
  fitter->setAspectRatio(float(texture->width()) / float(texture->height()));
}

}  // namespace tavo::base::component
