#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), as JSON byte arrays are written.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

std::string encodeBase64(std::span<const uint8_t> bytes);
// Absent when the text is not padded standard Base64; ASCII white space is ignored.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine::json
