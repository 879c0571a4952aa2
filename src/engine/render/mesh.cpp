/*
 * Keeps a mesh's data on the CPU and copies it into GPU buffers when it is first drawn or drawn
 * again after a change. The setters store the data and clear two flags: one makes the next
 * bindForDrawing() check the indices again, the other makes it refill the buffers. Checking waits
 * until then because vertices and triangles are set separately and may not fit each other in
 * between.
 */
#include "engine/render/mesh.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform_log.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/shader_slots.hpp"

namespace engine {

std::shared_ptr<Mesh> Mesh::unitQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  mesh->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh->setTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

void Mesh::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  uploaded_ = checked_ = false;
}

void Mesh::setUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  uploaded_ = checked_ = false;
}

void Mesh::setColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  uploaded_ = checked_ = false;
}

void Mesh::setTriangles(std::vector<uint32_t> triangles) {
  triangles_ = std::move(triangles);
  uploaded_ = checked_ = false;
}

// Out-of-range indices would make the driver read outside the buffers: such a mesh is not drawn.
bool Mesh::valid() {
  if (checked_) return validCache_;
  checked_ = true;
  // Set ahead of the checks so that the early returns leave a cached refusal, and the error is
  // logged once rather than on every draw.
  validCache_ = false;
  if (triangles_.size() % 3 != 0) {
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("Mesh: {} triangle indices are not a multiple of 3", triangles_.size()));
    return false;
  }
  const auto largest = std::max_element(triangles_.begin(), triangles_.end());
  // With 4 vertices the largest index allowed is 3. An empty list has no largest and passes;
  // bindForDrawing() turns it away itself.
  if (largest != triangles_.end() && *largest >= vertices_.size()) {
    PlatformLog::write(LogSeverity::Error, fmt::format("Mesh: triangle index {} is out of range ({} vertices)",
                                                       *largest, vertices_.size()));
    return false;
  }
  validCache_ = true;
  return true;
}

int Mesh::bindForDrawing() {
  if (!valid() || triangles_.empty()) return 0;
  bool fresh = false;
  const GLuint vao = vertexArray_.make(&fresh);
  if (vao == 0) return 0;
  glBindVertexArray(vao);
  // The attribute and index bindings below are recorded in the vertex array, so a new one needs
  // them all even if the data has not changed.
  if (fresh || !uploaded_) {
    std::vector<Vector2> uv = uv_;
    // Pads or cuts a copy to one entry per vertex, so the GPU never reads past the buffer's end;
    // uv_ stays as it was set.
    uv.resize(vertices_.size());
    glBindBuffer(GL_ARRAY_BUFFER, positionBuffer_.make());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vector3)), vertices_.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shader_slots::kPosition);
    // Takes its data from whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so each
    // buffer is bound before its pointer is set.
    glVertexAttribPointer(shader_slots::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer_.make());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uv.size() * sizeof(Vector2)), uv.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shader_slots::kUV);
    glVertexAttribPointer(shader_slots::kUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    if (colors_.empty()) {
      // An earlier upload with colours may have left this switched on in the same vertex array.
      glDisableVertexAttribArray(shader_slots::kColor);
    } else {
      std::vector<Color> colors = colors_;
      colors.resize(vertices_.size(), Color::white());
      glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_.make());
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colors.size() * sizeof(Color)), colors.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(shader_slots::kColor);
      glVertexAttribPointer(shader_slots::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.make());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(triangles_.size() * sizeof(uint32_t)), triangles_.data(),
                 GL_STATIC_DRAW);
    uploaded_ = true;
    if (gl::checkErrors("Mesh upload")) return 0;
  }
  // The value a disabled attribute reads is context state, not the vertex array's.
  if (colors_.empty()) glVertexAttrib4f(shader_slots::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
  return int(triangles_.size());
}

}  // namespace engine
