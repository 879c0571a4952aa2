#pragma once
// Where content sits in a larger area: children in a group, text in its rectangle.
#include "engine/ui/geometry.hpp"

namespace engine::ui {

// Row by row, three to a row: `alignmentFraction` reads the place from the index.
// clang-format off
enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

// 0 at the left or top, 0.5 in the middle, 1 at the right or bottom (along `axis`).
constexpr float alignmentFraction(Alignment alignment, Axis axis) {
  const int index = int(alignment);
  return axis == Axis::Horizontal ? float(index % 3) * 0.5f : float(index / 3) * 0.5f;
}

}  // namespace engine::ui
