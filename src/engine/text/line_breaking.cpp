/*
 * Decides where a line may end and decodes UTF-8 into the code points those decisions work on.
 * canBreakBetween looks at spaces first, then wants a CJK character on at least one side, and last
 * applies the two forbidden sets.
 */
#include "engine/text/line_breaking.hpp"

namespace engine::text {

namespace {

bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Japanese line-breaking rules (kinsoku): these never start a line ...
constexpr std::u32string_view kNoBreakBefore =
    U"、。，．・：；！？）」』】〕〉》ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    U",.!?:;)]}";
// ... and these never end one.
constexpr std::u32string_view kNoBreakAfter = U"（「『【〔〈《([{";

}  // namespace

// The no-break space U+00A0 is not included, so it holds its neighbours together.
bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool isCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);  // compatibility, full width
}

bool canBreakBetween(char32_t before, char32_t after) {
  // In a run of spaces the break comes after the last one, so the next line does not start with a
  // space.
  if (isBreakingSpace(before)) return !isBreakingSpace(after);
  if (!isCjk(before) && !isCjk(after)) return false;
  return !in(after, kNoBreakBefore) && !in(before, kNoBreakAfter);
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // No character takes less than one byte, so this is enough room for any input.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // 0 marks a byte that cannot start a character, such as a stray continuation byte.
    int length = b0 < 0x80           ? 1
                 : (b0 >> 5) == 0x6  ? 2
                 : (b0 >> 4) == 0xE  ? 3
                 : (b0 >> 3) == 0x1E ? 4
                                     : 0;
    char32_t c = length == 1   ? b0
                 : length == 2 ? (b0 & 0x1F)
                 : length == 3 ? (b0 & 0x0F)
                               : (b0 & 0x07);
    bool ok = length > 0 && i + size_t(length) <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + size_t(k)]);
      ok = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are as invalid as broken bytes.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80, for instance, decode to 0, which is below the two-byte minimum of 0x80.
    ok = ok && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    out.push_back(ok ? c : U'\uFFFD');
    // After an error only one byte is skipped, so a good character behind a broken one is kept: E3
    // 81 41 gives U+FFFD twice and then "A".
    i += ok ? size_t(length) : 1;
  }
  return out;
}

}  // namespace engine::text
