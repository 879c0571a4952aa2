#pragma once
// Decoding JPEG and PNG bytes into CPU pictures in texture order (rows bottom-up), and encoding
// such pictures as JPEG or PNG.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/image.hpp"

namespace engine {

struct DecodedPicture {
  Image image;
  std::string error;  // empty on success

  bool ok() const { return error.empty(); }
};

struct EncodedPicture {
  std::vector<uint8_t> bytes;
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

  // Encodes a picture as a baseline JPEG (4:4:4 chroma, so quality 100 keeps colour edges sharp
  // for a later re-conversion). Quality is clamped to 1..100; alpha is dropped.
  static EncodedPicture encodeJpeg(const Image& image, int quality);
  // Encodes a picture as an 8-bit RGBA PNG, upright, without loss.
  static EncodedPicture encodePng(const Image& image);
};

}  // namespace engine
