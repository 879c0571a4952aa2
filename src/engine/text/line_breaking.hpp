#pragma once
// Where a line may break: after spaces, and around CJK characters (Japanese has no spaces),
// except before closing punctuation and small kana or after opening brackets.
#include <string>
#include <string_view>

namespace engine::text {

bool isBreakingSpace(char32_t c);
bool isCjk(char32_t c);
// Whether a line may end between `before` and `after`.
bool canBreakBetween(char32_t before, char32_t after);
// UTF-8 to code points; an invalid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine::text
