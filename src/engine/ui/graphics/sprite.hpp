#pragma once
// A picture for UI images: a rectangle of a texture (a whole texture, or one drawing of a
// sprite sheet), with nine-slice borders and its density.
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/ui/geometry.hpp"

namespace engine::ui {

// Widths of the edges that keep their size when a sliced image stretches, in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;  // in texture pixels, origin at the bottom-left
  SpriteBorder border;
  // Sprite pixels per canvas unit: a 2x drawing has twice the pixels of a 1x one for the same
  // size on the canvas.
  float pixelsPerUnit = 1.0f;

  // The whole texture as a sprite.
  static std::shared_ptr<Sprite> of(std::shared_ptr<Texture> texture, float pixelsPerUnit = 1.0f);
  // Its size in canvas units.
  Vector2 size() const { return rect.size() / pixelsPerUnit; }
  // The rectangle in texture coordinates (0..1).
  Rect uv() const;
};

}  // namespace engine::ui
