#pragma once
// How a mesh is drawn: a colour multiplied by the main texture, sampled with a tiling and offset.
// Materials are shared by pointer; `clone` gives a copy that changes nothing else.
#include <memory>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/vector2.hpp"

namespace engine {

struct Material {
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;  // none samples as white
  Vector2 mainTextureScale{1.0f, 1.0f};  // tiling: repeats across the texture coordinates 0..1
  Vector2 mainTextureOffset{0.0f, 0.0f};

  std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
