/*
 * Builds a flat band of triangles along a strip of positions and records it for drawing. The
 * setters only drop the cached mesh; mesh() builds a new one when next asked, so a mesh already
 * handed out, or shared with a clone, keeps its shape.
 */
#include "engine/render/line_renderer.hpp"

#include <cmath>

#include "engine/render/command_list.hpp"
#include "engine/runtime/game_object.hpp"

namespace engine {

void LineRenderer::setPositions(std::vector<Vector3> positions) {
  positions_ = std::move(positions);
  mesh_.reset();
}

void LineRenderer::setWidth(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
  mesh_.reset();
}

const std::shared_ptr<Mesh>& LineRenderer::mesh() const {
  if (mesh_) return mesh_;
  std::vector<Vector3> vertices;
  std::vector<uint32_t> triangles;
  const size_t n = positions_.size();
  const auto widthAt = [&](size_t i) {
    // Width follows the position's index, not the distance: with three positions and widths 1 to
    // 3, the middle one gets 1 + 2 * 1 / 2 = 2.
    return n > 1 ? startWidth_ + (endWidth_ - startWidth_) * float(i) / float(n - 1) : startWidth_;
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 p = positions_[i], q = positions_[i + 1];
    const float dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    // Skips repeated positions, which would divide by zero below, and NaN lengths, which fail this
    // test too.
    if (!(length > 0.0f)) continue;
    // Half the width to either side, across the segment.
    const float nx = -dy / length * 0.5f, ny = dx / length * 0.5f;
    const float wp = widthAt(i), wq = widthAt(i + 1);
    const auto first = uint32_t(vertices.size());
    // From (0, 0) to (2, 0) at width 1 the corners run (0, 0.5), (0, -0.5), (2, -0.5), (2, 0.5).
    vertices.push_back({p.x + nx * wp, p.y + ny * wp, p.z});
    vertices.push_back({p.x - nx * wp, p.y - ny * wp, p.z});
    vertices.push_back({q.x - nx * wq, q.y - ny * wq, q.z});
    vertices.push_back({q.x + nx * wq, q.y + ny * wq, q.z});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  mesh_ = std::make_shared<Mesh>();
  mesh_->setVertices(std::move(vertices));
  mesh_->setTriangles(std::move(triangles));
  return mesh_;
}

void LineRenderer::drawInto(CommandList& list) const {
  if (!enabled || positions_.size() < 2 || !gameObject().activeInHierarchy()) return;
  list.drawMesh(mesh(), gameObject().transform().localToWorldMatrix(), material);
}

}  // namespace engine
