#pragma once
// A picture as plain data: width, height and RGBA float pixels, first row = bottom row.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image.hpp"
#include "support/color.hpp"

namespace tavo::base {

class Bitmap {
 public:
  enum class Config : int32_t { ALPHA_8, RGB_565, ARGB_4444, ARGB_8888 };
  using Pixels = std::shared_ptr<std::vector<Color>>;

  int32_t width = 0;
  int32_t height = 0;
  Config config{};  // 0 when made from a texture
  Pixels pixels = std::make_shared<std::vector<Color>>();

  Bitmap() = default;
  Bitmap(int32_t w, int32_t h, Config c);
  // Copies the size and pixels of a picture in texture order.
  explicit Bitmap(const engine::Image& image);

  // The pixel array itself; the rectangle arguments of the platform API are ignored.
  const Pixels& GetPixels() const { return pixels; }
  // Replaces the array reference.
  void SetPixels(Pixels newPixels) { pixels = std::move(newPixels); }

  // A new picture of the same size from the pixels (each component rounded to 8 bits).
  engine::Image toImage() const;
};

}  // namespace tavo::base
