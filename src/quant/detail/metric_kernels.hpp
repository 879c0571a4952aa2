#pragma once
// Arithmetic shared by the metric classes and the quantiser's batch paths, so both produce the
// same bits.
#include <span>
#include <stdexcept>

namespace tavo::base::color::kernels {

inline void requireComponents(std::span<const float> p, std::span<const float> q) {
  if (p.size() < 3 || q.size() < 3)
    throw std::out_of_range("Index was outside the bounds of the array.");
}

// The squared CIE 1976 difference: float differences, squared and summed in double precision.
inline double sqrSum76(const float* p, const float* q) {
  const float dl = p[0] - q[0], da = p[1] - q[1], db = p[2] - q[2];
  return static_cast<double>(dl) * dl + static_cast<double>(da) * da + static_cast<double>(db) * db;
}

}  // namespace tavo::base::color::kernels
