/*
 * Decodes the fetched bytes into a shared picture, substituting a blank one on failure so that the
 * result is never null.
 */
#include "media/download/content_prepare_picture.hpp"

#include <algorithm>
#include <string>

#include "engine/picture_codec.hpp"
#include "support/loger.hpp"

namespace tavo::media::provider {

Picture ContentPreparePicture::Content(std::span<const uint8_t> data, int length) {
  // A negative length becomes 0 before the cast, which would otherwise make it huge; length 500
  // with 300 bytes gives 300.
  const size_t count = std::min(data.size(), static_cast<size_t>(std::max(length, 0)));
  auto decoded = engine::PictureCodec::decode(data.first(count));
  error = decoded.error;
  if (!decoded.ok()) {
    base::log::Loger::get().e(
        TAG, "picture of " + std::to_string(count) + " bytes not decoded: " + error);
    return std::make_shared<const engine::Image>(
        engine::Image::blank(kUndecodableSide, kUndecodableSide));
  }
  return std::make_shared<const engine::Image>(std::move(decoded.image));
}

}  // namespace tavo::media::provider
