// libFuzzer target: no input may crash the picture decoders, and what they accept is a
// well-formed picture within the size limit.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/picture_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto result = engine::PictureCodec::decode(std::span(data, size));
  if (result.ok()) {
    const auto& image = result.image;
    const bool wellFormed = image.width > 0 && image.height > 0 &&
                            image.width <= engine::PictureCodec::kMaxSide &&
                            image.height <= engine::PictureCodec::kMaxSide &&
                            image.rgba.size() == size_t(image.width) * image.height * 4;
    if (!wellFormed) std::abort();
  } else if (result.error.empty() || !result.image.rgba.empty()) {
    std::abort();
  }
  return 0;
}
