/*
 * Holds the parts of the mapping that do not depend on the mapped type: decoding bytes to UTF-8
 * text, parsing text to a value, and logging failures. The header's templates build on these and
 * stop at the first empty result.
 */
#include "io/json.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/json/reader.hpp"
#include "engine/json/utf8.hpp"
#include "support/exceptions.hpp"

namespace tavo::base::io {

Json& Json::Get() {
  static Json instance;
  return instance;
}

std::optional<std::string> Json::decode(std::span<const uint8_t> data, std::string_view charset) {
  std::string name(charset);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (name == "utf-8" || name == "utf8") return engine::json::decodeUtf8(data);
  if (name == "iso-8859-1" || name == "latin1") {
    std::string text;
    for (uint8_t b : data) {
      if (b < 0x80) {
        text += char(b);
      } else {
        // Each Latin-1 byte is its own code point, and those from 0x80 up need two UTF-8 bytes:
        // 0xE9 becomes 0xC3 0xA9.
        text += char(0xC0 | b >> 6);
        text += char(0x80 | (b & 0x3F));
      }
    }
    return text;
  }
  reportFailure(std::invalid_argument("Unsupported charset " + name));
  return std::nullopt;
}

std::optional<engine::json::Value> Json::parseForMapping(std::string_view text) {
  // Empty or blank text counts as absent, not as an error, so it is caught before the parser can
  // report it.
  if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }))
    return std::nullopt;
  engine::json::ParsedValue parsed = engine::json::parse(text);
  if (!parsed.ok()) {
    reportFailure(engine::json::ReadError(parsed.error));
    return std::nullopt;
  }
  if (parsed.value.isNull()) return std::nullopt;
  return std::move(parsed.value);
}

void Json::reportFailure(const std::exception& e) { JException::printStackTrace(e); }

void Json::reportMismatch() {
  reportFailure(engine::json::ReadError("JSON does not fit the type it is read as"));
}

}  // namespace tavo::base::io
