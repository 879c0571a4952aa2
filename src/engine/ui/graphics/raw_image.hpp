#pragma once
// A texture (a picture, or a render target such as the colouring page) shown in a rectangle;
// `uvRect` picks the part of it, in texture coordinates.
#include <memory>

#include "engine/render/texture.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace engine::ui {

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture);
  const Rect& uvRect() const { return uvRect_; }
  void setUvRect(const Rect& uv);

  // The texture's size in pixels is what it asks its layout for.
  float preferredSize(Axis axis) const override;

 protected:
  void populate(VertexData& out, const Rect& rect, const GraphicContext& context) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
