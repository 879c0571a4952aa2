/*
 * Collects vertices and triangle indices in growing arrays, split into runs of indices that share
 * a texture. New triangles extend the last run, so a texture must be chosen before the triangles
 * that use it.
 */
#include "engine/ui/graphics/vertex_data.hpp"

namespace engine::ui {

void VertexData::clear() {
  vertices_.clear();
  indices_.clear();
  parts_.clear();
}

void VertexData::useTexture(const std::shared_ptr<Texture>& texture) {
  if (!parts_.empty() && parts_.back().texture == texture) return;
  // A part without triangles is given the new texture instead, so choosing A and then B at once
  // leaves one part, not an empty one before it.
  if (!parts_.empty() && parts_.back().indexCount == 0) {
    parts_.back().texture = texture;
    return;
  }
  parts_.push_back({texture, uint32_t(indices_.size()), 0});
}

uint32_t VertexData::addVertex(const UiVertex& vertex) {
  vertices_.push_back(vertex);
  return uint32_t(vertices_.size() - 1);
}

void VertexData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Triangles added before a texture is chosen get a plain colour part.
  if (parts_.empty()) parts_.push_back({nullptr, uint32_t(indices_.size()), 0});
  indices_.insert(indices_.end(), {a, b, c});
  parts_.back().indexCount += 3;
}

void VertexData::addQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft,
                         const UiVertex& upperRight, const UiVertex& lowerRight) {
  const uint32_t a = addVertex(lowerLeft), b = addVertex(upperLeft), c = addVertex(upperRight),
                 d = addVertex(lowerRight);
  // Two triangles share the diagonal from lower left to upper right; the first quad's indices are
  // 0, 1, 2 and 0, 2, 3.
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

void VertexData::addRect(const Rect& rect, const Rect& uv, Color color) {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  addQuad({{rect.x, rect.y}, {uv.x, uv.y}, color},
          {{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, color},
          {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y + uv.height}, color},
          {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, color});
}

}  // namespace engine::ui
