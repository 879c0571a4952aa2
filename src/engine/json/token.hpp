#pragma once
#include <string>

namespace engine::json {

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
