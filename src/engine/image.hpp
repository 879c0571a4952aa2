#pragma once
// A texture's CPU side: its size, its colour format and its pixels. Decoding, converting and
// saving pictures need nothing more and no GPU; `Texture2D` pairs one with its GPU copy.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The colour formats of textures and render targets: 32-bit RGBA and 16-bit RGB565.
enum class PixelFormat { Rgba8, Rgb565 };

// Pixels are 8-bit RGBA whatever the format (an RGB565 texture drops alpha on its way to the
// GPU), rows bottom-up: row 0 is the picture's bottom row, as the engine's textures store them.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  PixelFormat format = PixelFormat::Rgba8;

  // A transparent black picture; no pixels for a size that is not positive.
  static Image blank(int width, int height, PixelFormat format = PixelFormat::Rgba8) {
    if (width <= 0 || height <= 0) return {0, 0, {}, format};
    return {width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4), format};
  }

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* pixel(int col, int row) const { return &rgba[(size_t(row) * width + col) * 4]; }
};

}  // namespace engine
