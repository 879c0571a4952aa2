/*
 * Empties GL's error queue into the log, because an error left there would be blamed on a later
 * caller's check.
 */
#include "engine/render/gl.hpp"

#include <fmt/format.h>

#include "engine/platform_log.hpp"

namespace engine::gl {

bool checkErrors(std::string_view where) {
  bool any = false;
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    PlatformLog::write(LogSeverity::Error, fmt::format("GL error 0x{:x}: {}", error, where));
    any = true;
  }
  return any;
}

}  // namespace engine::gl
