#pragma once
// A picture on the CPU: 8-bit RGBA, rows bottom-up (row 0 is the picture's bottom row), as the
// engine's textures store them.
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* pixel(int col, int row) const { return &rgba[(size_t(row) * width + col) * 4]; }
};

}  // namespace engine
