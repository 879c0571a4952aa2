/*
 * Converts bytes to padded Base64 and back, three bytes against four symbols, with each group
 * packed into the low 24 bits of an integer. Decoding uses a table inverted from the encoder's
 * alphabet at compile time.
 */
#include "engine/json/base64.hpp"

#include <array>

namespace engine::json {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  // Symbols map to 0..63; other characters keep -1, which the decoder rejects.
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string encodeBase64(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // A single leftover byte 0x4D gives v = 0x4D0000, hence indices 19 and 16 and the text "TQ==".
    uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text)
    if (!isSpace(c)) symbols += c;
  // Empty or all-space text passes and decodes to no bytes.
  if (symbols.size() % 4 != 0) return std::nullopt;

  std::vector<uint8_t> out;
  out.reserve(symbols.size() / 4 * 3);
  for (size_t i = 0; i < symbols.size(); i += 4) {
    bool last = i + 4 == symbols.size();
    int padding = 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = symbols[i + k];
      // '=' may only fill the last one or two places of the final group.
      if (c == '=' && last && k >= 2 && (k == 3 || symbols[i + 3] == '=')) {
        ++padding;
        // Padding shifts in six zero bits, so the real bytes keep their places: "TQ==" yields only
        // 0x4D.
        v <<= 6;
        continue;
      }
      int d = kDecode[static_cast<uint8_t>(c)];
      // A misplaced '=' fails here too, as it is not in the alphabet.
      if (d < 0 || padding > 0) return std::nullopt;
      v = v << 6 | uint32_t(d);
    }
    out.push_back(uint8_t(v >> 16));
    if (padding < 2) out.push_back(uint8_t(v >> 8));
    if (padding < 1) out.push_back(uint8_t(v));
  }
  return out;
}

}  // namespace engine::json
