/*
 * Extracts the record stored in a colouring file's bytes and deserializes it, giving null when it
 * is too large or unreadable.
 */
#include "media/save/content_prepare_save_coloring.hpp"

#include <algorithm>

#include "io/coloring_file.hpp"
#include "io/serializer.hpp"

namespace tavo::media::provider::save {

std::shared_ptr<SaveColoring> ContentPrepareSaveColoring::Content(std::span<const uint8_t> data,
                                                                  int length) {
  // first() requires a count within the span: a negative length becomes 0, an excessive one the
  // data's size.
  const auto file = data.first(std::min(data.size(), static_cast<size_t>(std::max(length, 0))));
  const auto trailer = base::io::ColoringFile::RecordOf(file);
  if (trailer.size() > base::io::ColoringFile::kMaxRecordBytes) return nullptr;
  auto record = base::io::SerializerJson<SaveColoring>().deserialize(trailer);
  if (!record) return nullptr;
  return std::make_shared<SaveColoring>(std::move(*record));
}

}  // namespace tavo::media::provider::save
