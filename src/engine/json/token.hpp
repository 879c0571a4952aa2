#pragma once
#include <cstddef>
#include <string>

namespace engine::json {

// Reading JSON takes about 70 times the text's size (the tokens, and the tree built from them),
// so a longer text is refused before it is read. Readers of outside input pass the far smaller
// bound of what they read; this one is the largest file or answer the game takes in at all.
inline constexpr size_t kMaxTextBytes = size_t(64) << 20;

enum class TokenType {
  None,
  StartObject,
  EndObject,
  StartArray,
  EndArray,
  PropertyName,
  String,
  Integer,
  Float,
  Boolean,
  Null,
};

namespace detail {
struct ParsedToken {
  TokenType type;
  std::string text;
};
}  // namespace detail

}  // namespace engine::json
