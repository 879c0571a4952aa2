/*
 * Checks or repairs UTF-8 by stepping one sequence at a time with validSequenceAt, whose 0 result
 * makes isValidUtf8 give up and decodeUtf8 substitute.
 */
#include "engine/json/utf8.hpp"

namespace engine::json {
namespace {

// Length of the valid sequence starting at `i`, or 0 (overlong forms, surrogates and code points
// above U+10FFFF are invalid).
size_t validSequenceAt(std::span<const uint8_t> s, size_t i) {
  uint8_t b = s[i];
  if (b < 0x80) return 1;
  size_t length;
  // The second byte's range is narrowed for some lead bytes: E0 80 80 would be overlong, and ED A0
  // 80 would be the surrogate U+D800.
  uint8_t low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, as the end of the input may cut the sequence
  // off.
  if (i + length > s.size()) return 0;
  if (s[i + 1] < low || s[i + 1] > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (s[i + k] < 0x80 || s[i + k] > 0xBF) return 0;
  return length;
}

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  auto s = bytesOf(text);
  for (size_t i = 0; i < s.size();) {
    size_t n = validSequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string decodeUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t n = validSequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is passed over, so E2 82 41 gives two U+FFFD and then A.
      ++i;
    } else {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
      i += n;
    }
  }
  return out;
}

}  // namespace engine::json
