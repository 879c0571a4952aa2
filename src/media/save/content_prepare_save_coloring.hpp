#pragma once
// Reads a saved-colouring file's entry from the JSON record behind its JPEG. A file whose record
// is missing or is not a JSON object gives no entry.
#include <memory>

#include "media/download/content_prepare.hpp"
#include "media/save/save_coloring.hpp"

namespace tavo::media::provider::save {

class ContentPrepareSaveColoring : public IContentPrepare<std::shared_ptr<SaveColoring>> {
 public:
  std::shared_ptr<SaveColoring> Content(std::span<const uint8_t> data, int length) override;
};

}  // namespace tavo::media::provider::save
