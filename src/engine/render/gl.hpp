#pragma once
// Engine-internal: the GL entry points (libepoxy) for the renderer's own .cpp files. Public render
// headers never include this.
#include <epoxy/gl.h>

#include <string_view>

namespace engine::gl {

// Logs every pending GL error as "GL error 0x…: <where>"; returns whether there was one.
bool checkErrors(std::string_view where);

}  // namespace engine::gl
