#pragma once
// The triangles a graphic draws, in its own rectangle's space, with texture coordinates and
// colours. They come in parts, one per texture (a text over two atlas pages has two).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/geometry.hpp"

namespace engine::ui {

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

class VertexData {
 public:
  struct Part {
    std::shared_ptr<Texture> texture;  // none: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  void clear();
  // The triangles added from now on sample `texture` (joined to the last part when it is the
  // same texture).
  void useTexture(const std::shared_ptr<Texture>& texture);
  uint32_t addVertex(const UiVertex& vertex);
  void addTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Corners lower-left, upper-left, upper-right, lower-right.
  void addQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft, const UiVertex& upperRight,
               const UiVertex& lowerRight);
  // An axis-aligned quad over `rect` showing `uv` (a rectangle in texture coordinates); nothing
  // for an empty rectangle.
  void addRect(const Rect& rect, const Rect& uv, Color color);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Part>& parts() const { return parts_; }
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Part> parts_;
};

}  // namespace engine::ui
