#pragma once
// RapidJSON 1.1 has no pull API: this SAX handler turns the text into the token list that
// Reader and Value walk. Engine-internal; includes no RapidJSON header.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/token.hpp"

namespace engine::json::detail {

struct TokenList {
  std::vector<ParsedToken> tokens;
  std::string error;  // empty when the text was one complete JSON value (or only white space)
};

// Tokens up to the first fault. Invalid UTF-8 is a fault; nesting deeper than maxDepth is one;
// a text longer than maxBytes is one before its first token.
TokenList tokenize(std::string_view text, int maxDepth, size_t maxBytes);

}  // namespace engine::json::detail
