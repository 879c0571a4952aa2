#pragma once
// A triangle mesh: positions, one channel of texture coordinates, optional vertex colours and
// 32-bit triangle indices. The GPU buffers are refreshed on the next draw after a change.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/gpu_name.hpp"
#include "engine/runtime/math.hpp"
#include "engine/vector2.hpp"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // A square of side 1 about the origin, texture coordinates 0..1 from its lower-left corner:
  // one picture drawn whole.
  static std::shared_ptr<Mesh> unitQuad();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  void setVertices(std::vector<Vector3> vertices);
  // Texture coordinates, one per vertex; missing ones read as (0, 0).
  void setUV(std::vector<Vector2> uv);
  // Colours multiplied into the material's, one per vertex; without any every vertex is white
  // (missing ones read as white too). The UI batches differently tinted pictures this way.
  void setColors(std::vector<Color> colors);
  // Three indices per triangle into the vertices.
  void setTriangles(std::vector<uint32_t> triangles);

  // Engine-internal: binds the vertex array for drawing and returns the index count; 0 (with a
  // logged error, once per change) when the mesh cannot be drawn.
  int bindForDrawing();

 private:
  bool valid();

  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  bool uploaded_ = false;
  bool checked_ = false;
  bool validCache_ = false;
  GpuName vertexArray_{GpuName::Kind::VertexArray};
  GpuName positionBuffer_{GpuName::Kind::Buffer};
  GpuName uvBuffer_{GpuName::Kind::Buffer};
  GpuName colorBuffer_{GpuName::Kind::Buffer};
  GpuName indexBuffer_{GpuName::Kind::Buffer};
};

}  // namespace engine
