#pragma once
// Decoding JPEG and PNG bytes into CPU pictures in texture order (rows bottom-up).
#include <cstdint>
#include <span>
#include <string>

#include "engine/image.hpp"

namespace engine {

struct DecodedPicture {
  Image image;
  std::string error;  // empty on success

  bool ok() const { return error.empty(); }
};

class PictureCodec {
 public:
  // Larger pictures are refused rather than allocated: no picture the game shows needs more.
  static constexpr int kMaxSide = 8192;

  // Decodes a JPEG or PNG, told apart by their signatures. JPEG decoding stops at the end
  // marker, so a saved colouring (a JPEG with its record behind it) decodes as its picture.
  static DecodedPicture decode(std::span<const uint8_t> bytes);
};

}  // namespace engine
