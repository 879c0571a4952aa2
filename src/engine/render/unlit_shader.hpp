#pragma once
// Engine-internal: the one shader every material draws with: colour x main texture x vertex
// colour, with the material's tiling and offset applied to the texture coordinates.
#include "engine/render/gl.hpp"

namespace engine {

class UnlitShader {
 public:
  // Builds for the context's GLSL dialect (ES 3.00 or desktop 3.30).
  explicit UnlitShader(bool desktopGl);
  ~UnlitShader();
  UnlitShader(const UnlitShader&) = delete;
  UnlitShader& operator=(const UnlitShader&) = delete;

  bool ready() const { return program_ != 0; }
  void use() const { glUseProgram(program_); }
  GLint matrixSlot() const { return matrix_; }
  GLint colorSlot() const { return color_; }
  GLint tilingSlot() const { return tiling_; }

 private:
  GLuint program_ = 0;
  GLint matrix_ = -1;
  GLint color_ = -1;
  GLint tiling_ = -1;
};

}  // namespace engine
