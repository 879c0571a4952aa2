#pragma once
// Engine-internal: the vertex attribute locations every mesh and the unlit shader agree on.
namespace engine::shader_slots {

inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kUV = 1;
inline constexpr unsigned kColor = 2;

}  // namespace engine::shader_slots
