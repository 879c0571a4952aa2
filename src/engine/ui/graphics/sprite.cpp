/*
 * Makes a sprite from a whole texture and turns a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "engine/ui/graphics/sprite.hpp"

namespace engine::ui {

std::shared_ptr<Sprite> Sprite::of(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // The size is read before the move below empties `texture`.
  if (texture) sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Rect Sprite::uv() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
  const float w = float(texture->width()), h = float(texture->height());
  // 64 pixels of a 256 pixel wide texture give a width of 0.25.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine::ui
