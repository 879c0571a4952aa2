/*
 * Encodes a page's bitmap as PNG through the engine's image type.
 */
#include "outputs.hpp"

namespace quorvel::convert {

engine::EncodedPicture posterisedPng(const tavo::base::Bitmap& bitmap) {
  return engine::PictureCodec::encodePng(bitmap.toImage());
}

}  // namespace quorvel::convert
