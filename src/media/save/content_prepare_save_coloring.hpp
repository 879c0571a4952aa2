#pragma once
// Reads a saved-colouring file's entry from the JSON record behind its JPEG. A file whose record
// is missing, is not a JSON object or is longer than ColoringFile::kMaxRecordBytes gives no entry.
// The end of a file (ColoringFile::kRecordTailBytes) gives the same entry as the whole file.
#include <memory>

#include "media/download/content_prepare.hpp"
#include "media/save/save_coloring.hpp"

namespace tavo::media::provider::save {

class ContentPrepareSaveColoring : public IContentPrepare<std::shared_ptr<SaveColoring>> {
 public:
  std::shared_ptr<SaveColoring> Content(std::span<const uint8_t> data, int length) override;
};

}  // namespace tavo::media::provider::save
