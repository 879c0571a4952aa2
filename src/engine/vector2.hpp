#pragma once
// The engine's 2D vector: screen and touch positions, texture coordinates and tiling.
namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace engine
