/*
 * Fits a picture into the raw image's rectangle, and turns the share and copy buttons on before
 * the base dialog shows itself.
 */
#include "screens/game/dialog_swap.hpp"

#include <algorithm>

#include "engine/runtime/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tavo::game::coloring::quorvel::screen {

void DialogSwap::SetImageColoring(std::shared_ptr<engine::Texture2D> picture) {
  texture2d = std::move(picture);
  engine::ui::RawImage* image = rawImage.get();
  // The picture is kept even when it cannot be shown; a zero side would divide by zero below.
  if (!image || !texture2d || texture2d->width() <= 0 || texture2d->height() <= 0) return;
  image->setTexture(texture2d);
  image->setColor({1, 1, 1, 1});
  auto* rect = image->gameObject().getComponent<engine::ui::RectTransform>();
  if (!rect) return;
  const engine::Vector2 size = rect->size();
  // The smaller ratio keeps the whole picture inside: 200 x 100 in a 100 x 100 area gives 0.5, so
  // 100 x 50.
  const float scale =
      std::min(size.x / float(texture2d->width()), size.y / float(texture2d->height()));
  // Centred in its place, at the fitted size.
  rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->setAnchoredPosition({0, 0});
  rect->setSizeDelta({float(texture2d->width()) * scale, float(texture2d->height()) * scale});
}

void DialogSwap::Show() {
  for (engine::GameObject* button : {buttonShare.get(), buttonClipboard.get()})
    if (button) button->setActive(true);
  Dialog::Show();
}

}  // namespace tavo::game::coloring::quorvel::screen
