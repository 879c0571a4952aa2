#pragma once
// Four cells' int32 values in one GCC/clang vector (SSE2 on x86-64, NEON on ARM), compared lane
// by lane: a true lane is all ones.
#include <cstdint>
#include <cstring>

namespace tavo::game::coloring::quorvel {

inline constexpr int32_t kCellLanes = 4;
using CellLanes = int32_t __attribute__((vector_size(kCellLanes * sizeof(int32_t))));

inline CellLanes cellLanesAt(const int32_t* values) {
  CellLanes lanes;
  std::memcpy(&lanes, values, sizeof lanes);
  return lanes;
}

}  // namespace tavo::game::coloring::quorvel
