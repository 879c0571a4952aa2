/*
 * Turns a page record's bytes into a JSON reader and the JSON writer's text back into bytes,
 * making each side on first use.
 */
#include "io/store_json.hpp"

#include <algorithm>

#include "engine/json/utf8.hpp"
#include "io/coloring_file.hpp"
#include "support/exceptions.hpp"

namespace tavo::base::io {

void InputJson::FromByteArray(std::span<const uint8_t> arr) {
  // One byte past the limit is enough for the reader to refuse the text.
  const size_t limit = ColoringFile::kMaxRecordBytes;
  text = engine::json::decodeUtf8(arr.first(std::min(arr.size(), limit + 1)));
  jsonReader = engine::json::Reader(text, limit);
}

std::vector<uint8_t> OutputJson::ToByteArray() {
  try {
    jsonWriter.Close();
    const std::string& text = jsonWriter.text();
    return {text.begin(), text.end()};
  } catch (const std::exception& e) {
    JException::printStackTrace(e);
    return {};
  }
}

// Reader() and Input() share this one object, so bytes loaded through Input() are what Reader()
// then reads; OutputJsonOf pairs Writer() and Output() likewise.
InputJson& StoreJson::InputJsonOf() {
  if (!input) input = std::make_unique<InputJson>();
  return *input;
}

OutputJson& StoreJson::OutputJsonOf() {
  if (!output) output = std::make_unique<OutputJson>();
  return *output;
}

}  // namespace tavo::base::io
