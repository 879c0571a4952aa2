/*
 * Runs RapidJSON's SAX parser over the text and records its events as a flat token list. Handler
 * appends to the TokenList that tokenize returns, and a callback that returns false stops the
 * parse. On a fault the tokens gathered so far stay in the list beside the error message, so a
 * caller must check the error before relying on balanced containers.
 */
#include "engine/json/token_parser.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>

namespace engine::json::detail {
namespace {

class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
 public:
  Handler(TokenList& list, int maxDepth) : list_(list), maxDepth_(maxDepth) {}

  bool Null() { return add(TokenType::Null, {}); }
  bool Bool(bool b) { return add(TokenType::Boolean, b ? "true" : "false"); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    std::string_view t(s, n);
    // 12 is an Integer, while 1.0 and 1e2 are Floats even though their values are whole.
    bool integral = t.find_first_of(".eE") == std::string_view::npos;
    return add(integral ? TokenType::Integer : TokenType::Float, t);
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return add(TokenType::String, {s, n}); }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    return add(TokenType::PropertyName, {s, n});
  }
  bool StartObject() { return open(TokenType::StartObject); }
  bool EndObject(rapidjson::SizeType) { return close(TokenType::EndObject); }
  bool StartArray() { return open(TokenType::StartArray); }
  bool EndArray(rapidjson::SizeType) { return close(TokenType::EndArray); }
  // Only reached when numbers are not parsed as strings, which they always are here.
  bool Default() { return false; }

  bool tooDeep = false;

 private:
  bool add(TokenType type, std::string_view text) {
    // RapidJSON's pointer is good only during the callback, so the token takes its own copy.
    list_.tokens.push_back({type, std::string(text)});
    return true;
  }
  bool open(TokenType type) {
    // The check comes before the token is added: with maxDepth 2, [[[ leaves two StartArray
    // tokens, and the third opening stops the parse.
    if (++depth_ > maxDepth_) {
      tooDeep = true;
      return false;
    }
    return add(type, {});
  }
  bool close(TokenType type) {
    --depth_;
    return add(type, {});
  }

  TokenList& list_;
  int maxDepth_;
  int depth_ = 0;
};

}  // namespace

TokenList tokenize(std::string_view text, int maxDepth, size_t maxBytes) {
  TokenList list;
  if (text.size() > maxBytes) {
    list.error = "Malformed JSON: the text is longer than " + std::to_string(maxBytes) + " bytes";
    return list;
  }
  Handler handler(list, maxDepth);
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::Reader reader;
  // Iterative parsing keeps deep nesting off the call stack; numbers arrive as their text.
  constexpr unsigned flags = rapidjson::kParseIterativeFlag |
                             rapidjson::kParseNumbersAsStringsFlag |
                             rapidjson::kParseValidateEncodingFlag;
  // Text after the first complete value is an error too, so "1 2" yields one Integer token plus a
  // message.
  rapidjson::ParseResult result = reader.Parse<flags>(stream, handler);
  // Nothing but white space is an empty content, not a fault.
  if (result.IsError() && result.Code() != rapidjson::kParseErrorDocumentEmpty) {
    // RapidJSON reports a stopped handler only as a termination, so tooDeep supplies the real
    // cause.
    std::string reason = handler.tooDeep
                             ? "nesting deeper than " + std::to_string(maxDepth) + " levels"
                             : rapidjson::GetParseError_En(result.Code());
    list.error = "Malformed JSON at offset " + std::to_string(result.Offset()) + ": " + reason;
  }
  return list;
}

}  // namespace engine::json::detail
