#pragma once
// Decodes fetched JPEG or PNG bytes into a new picture: a texture's CPU side, which the game
// puts in a `Texture2D` to draw it. Bytes that do not decode (damaged, not a picture, larger than
// the decoder allows, or none at all) give the 2 x 2 transparent picture the texture would have
// been loaded into, with the reason in the error log.
#include <memory>
#include <string>

#include "engine/image.hpp"
#include "media/download/content_prepare.hpp"

namespace tavo::media::provider {

using Picture = std::shared_ptr<const engine::Image>;

class ContentPreparePicture : public IContentPrepare<Picture> {
 public:
  static constexpr const char* TAG = "ContentPreparePicture";
  static constexpr int kUndecodableSide = 2;

  Picture Content(std::span<const uint8_t> data, int length) override;
  // Why the last picture did not decode; empty after one that did.
  const std::string& getError() const { return error; }

 private:
  std::string error;
};

}  // namespace tavo::media::provider
