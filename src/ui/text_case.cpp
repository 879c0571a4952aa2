#include "ui/text_case.hpp"

#include "engine/text/line_breaking.hpp"

namespace tavo::base::component {

namespace {

// Blocks where a capital and its small letter sit side by side (capital at the even code).
bool inPairedBlock(char32_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
         (c >= 0x014A && c <= 0x0177) || (c >= 0x0460 && c <= 0x0481) ||
         (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F) ||
         (c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF);
}
// The same with the capital at the odd code.
bool inOddPairedBlock(char32_t c) {
  return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) ||
         (c >= 0x04C1 && c <= 0x04CE);
}

char32_t upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: à..þ
  if (c == 0xFF) return 0x178;                               // ÿ
  if (inPairedBlock(c)) return c & ~char32_t(1);
  if (inOddPairedBlock(c)) return (c % 2 == 0) ? c - 1 : c;
  if (c == 0x3C2) return 0x3A3;                   // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;  // Greek α..ϋ
  if (c == 0x3AC) return 0x386;                   // ά
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;  // έ ή ί
  if (c == 0x3CC) return 0x38C;                   // ό
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;  // ύ ώ
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic а..я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string toUpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : engine::text::decodeUtf8(text)) appendUtf8(out, upper(c));
  return out;
}

}  // namespace tavo::base::component
