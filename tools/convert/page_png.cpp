#include <spng.h>

#include <memory>

#include "outputs.hpp"

namespace quorvel::convert {

EncodedPng posterisedPng(const tavo::base::Bitmap& bitmap) {
  const engine::Image image = bitmap.toImage();
  const size_t rowBytes = size_t(image.width) * 4;
  // Texture order is bottom-up; PNG rows run top-down.
  std::vector<uint8_t> upright(image.rgba.size());
  for (int r = 0; r < image.height; ++r)
    std::copy_n(image.rgba.data() + size_t(image.height - 1 - r) * rowBytes, rowBytes, upright.data() + size_t(r) * rowBytes);

  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return {{}, "cannot start the PNG encoder"};
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(image.width);
  ihdr.height = static_cast<uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  if (int rc = spng_encode_image(ctx.get(), upright.data(), upright.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
    return {{}, std::string("PNG encoding failed: ") + spng_strerror(rc)};
  size_t size = 0;
  int rc = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
  if (buffer == nullptr) return {{}, std::string("PNG encoding failed: ") + spng_strerror(rc)};
  EncodedPng png;
  png.bytes.assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
  free(buffer);
  return png;
}

}  // namespace quorvel::convert
