#pragma once
// UTF-8 text from outside bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine::json {

bool isValidUtf8(std::string_view text);
// The bytes as UTF-8 text, every invalid sequence replaced by U+FFFD, so decoding never fails.
std::string decodeUtf8(std::span<const uint8_t> bytes);

}  // namespace engine::json
