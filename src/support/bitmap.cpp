/*
 * Converts between the engine's 8-bit RGBA pictures and float pixels. Both directions walk the
 * pixels in storage order, so the rows stay in their order.
 */
#include "support/bitmap.hpp"

#include "support/ext_color.hpp"

namespace tavo::base {

Bitmap::Bitmap(int32_t w, int32_t h, Config c)
    : width(w), height(h), config(c),
      pixels(std::make_shared<std::vector<Color>>(size_t(w) * size_t(h))) {}

Bitmap::Bitmap(const engine::Image& image) : width(image.width), height(image.height) {
  pixels->resize(size_t(width) * size_t(height));
  const uint8_t* src = image.rgba.data();
  for (Color& c : *pixels) {
    c = Color{src[0] / 255.0f, src[1] / 255.0f, src[2] / 255.0f, src[3] / 255.0f};
    src += 4;
  }
}

engine::Image Bitmap::toImage() const {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(pixels->size() * 4);
  uint8_t* dst = image.rgba.data();
  for (const Color& c : *pixels) {
    // Unsigned, so the shifts bring in no sign bits. Opaque red is 0xFFFF0000 here and leaves as
    // the bytes 255, 0, 0, 255.
    const auto argb = static_cast<uint32_t>(ExtColor::toIntARGB(c));
    dst[0] = uint8_t(argb >> 16);
    dst[1] = uint8_t(argb >> 8);
    dst[2] = uint8_t(argb);
    dst[3] = uint8_t(argb >> 24);
    dst += 4;
  }
  return image;
}

}  // namespace tavo::base
