/*
 * Keeps a graphic's triangles until something they depend on changes. A new colour, tint or
 * enabled state marks them stale; vertexData() then has the subclass's populate make them again
 * and stamps the result with a new version.
 */
#include "engine/ui/graphics/graphic.hpp"

#include "engine/ui/layout/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {

// One counter for all graphics: a version is never seen twice, even on another graphic made
// where a freed one was.
uint64_t nextVersion = 0;

}  // namespace

// The cached triangles are left out, so a copy starts dirty with version 0 and makes its own.
Graphic::Graphic(const Graphic& other)
    : UiBehaviour(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_) {}

void Graphic::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  dirty_ = true;
}

void Graphic::setTint(Color tint) {
  if (tint_ == tint) return;
  tint_ = tint;
  dirty_ = true;
}

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

void Graphic::setLayoutDirty() {
  if (RectTransform* rect = rectTransform()) markLayoutForRebuild(*rect);
}

void Graphic::onEnabledChanged(bool) {
  dirty_ = true;
  setLayoutDirty();
}

const VertexData& Graphic::vertexData(const Rect& rect, const GraphicContext& context) {
  if (dirty_ || rect != builtRect_ || context != builtContext_) {
    // Stored before populate runs, so context() already returns the new values inside it.
    builtRect_ = rect;
    builtContext_ = context;
    data_.clear();
    populate(data_, rect, context);
    dirty_ = false;
    version_ = ++nextVersion;
  }
  return data_;
}

}  // namespace engine::ui
