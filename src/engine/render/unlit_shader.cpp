/*
 * Builds one GL program from shader texts shared by both GLSL dialects, with the dialect's header
 * put in front at construction. A compile or link failure is logged and leaves the program at 0,
 * which ready() reports, so check that before drawing. After a good link the uniform locations are
 * looked up once and kept for the callers that set them. The GL context must be current during
 * construction and destruction.
 */
#include "engine/render/unlit_shader.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/platform_log.hpp"
#include "engine/render/shader_slots.hpp"

namespace engine {

namespace {

// Has no #version line, because that must come first and differs by dialect. With a scale of 2 and
// an offset of 0.25, a coordinate of 0.5 becomes 1.25.
constexpr const char* kVertex = R"(
uniform mat4 uMatrix;
uniform vec4 uTiling;  // xy: scale, zw: offset
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV * uTiling.xy + uTiling.zw;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uMainTexture;
uniform vec4 uColor;
in vec2 vUV;
in vec4 vColor;
out vec4 outColor;
void main() {
  outColor = texture(uMainTexture, vUV) * uColor * vColor;
}
)";

// Returns a shader the caller must delete, or 0 after logging the compiler's message, cut to 1023
// characters.
GLuint compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  PlatformLog::write(LogSeverity::Error, fmt::format("UnlitShader: compiling failed: {}", log));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

UnlitShader::UnlitShader(bool desktopGl) {
  // ES fragment shaders have no default precision for float, so without the second line they would
  // not compile.
  const std::string header = desktopGl ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  static_assert(shader_slots::kPosition == 0 && shader_slots::kUV == 1 && shader_slots::kColor == 2,
                "the layouts above");
  const GLuint vertex = compile(GL_VERTEX_SHADER, header + kVertex);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, header + kFragment);
  // Both stages are compiled before this test, so one run logs the errors of both. glDeleteShader
  // ignores 0, so whichever stage succeeded is freed.
  if (vertex == 0 || fragment == 0) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    PlatformLog::write(LogSeverity::Error, fmt::format("UnlitShader: linking failed: {}", log));
    glDeleteProgram(program_);
    program_ = 0;
    return;
  }
  matrix_ = glGetUniformLocation(program_, "uMatrix");
  color_ = glGetUniformLocation(program_, "uColor");
  tiling_ = glGetUniformLocation(program_, "uTiling");
  // glUniform1i writes to the program in use, so this one must be bound first; it stays bound
  // afterwards. The sampler then reads texture unit 0.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uMainTexture"), 0);
}

UnlitShader::~UnlitShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

}  // namespace engine
