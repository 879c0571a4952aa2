#include "io/store_json.hpp"

#include "engine/json/utf8.hpp"
#include "support/exceptions.hpp"

namespace tavo::base::io {

void InputJson::FromByteArray(std::span<const uint8_t> arr) {
  text = engine::json::decodeUtf8(arr);
  jsonReader = engine::json::Reader(text);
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

InputJson& StoreJson::InputJsonOf() {
  if (!input) input = std::make_unique<InputJson>();
  return *input;
}

OutputJson& StoreJson::OutputJsonOf() {
  if (!output) output = std::make_unique<OutputJson>();
  return *output;
}

}  // namespace tavo::base::io
