/*
 * Draws one rectangle showing the `uvRect` part of its texture; a change of either makes the
 * triangles again.
 */
#include "engine/ui/graphics/raw_image.hpp"

namespace engine::ui {

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
  if (texture_ == texture) return;
  texture_ = std::move(texture);
  setVerticesDirty();
  setLayoutDirty();
}

void RawImage::setUvRect(const Rect& uv) {
  if (uvRect_ == uv) return;
  uvRect_ = uv;
  setVerticesDirty();
}

float RawImage::preferredSize(Axis axis) const {
  if (!texture_) return 0.0f;
  // The shown part counts, not the whole texture: a width of 512 with a uv width of 0.5 asks for
  // 256.
  return axis == Axis::Horizontal ? float(texture_->width()) * uvRect_.width
                                  : float(texture_->height()) * uvRect_.height;
}

void RawImage::populate(VertexData& out, const Rect& rect, const GraphicContext&) {
  out.useTexture(texture_);
  out.addRect(rect, uvRect_, drawColor());
}

}  // namespace engine::ui
