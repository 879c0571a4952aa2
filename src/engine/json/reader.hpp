#pragma once
// Pull-style JSON reader: the text is read token by token. Malformed text is found where a
// streaming reader would find it: every token before the fault is delivered, and the Read that
// reaches the fault throws ReadError.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/token.hpp"

namespace engine::json {

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  // Nesting deeper than this is treated as malformed (hostile input must not exhaust the stack).
  static constexpr int kMaxDepth = 256;
  // A text longer than `maxTextBytes` has no tokens: the first Read throws.
  explicit Reader(std::string_view text, size_t maxTextBytes = kMaxTextBytes);
  ~Reader();
  Reader(Reader&&) noexcept;
  Reader& operator=(Reader&&) noexcept;

  // Moves to the next token; false once the content is exhausted.
  bool Read();
  TokenType tokenType() const;
  // The name of a PropertyName, the text of a String, the number text of an Integer or Float,
  // "true" or "false" of a Boolean; empty otherwise.
  const std::string& value() const;

  // Each moves to the next token and reads it as the type; a Null token (or the end of the
  // content) gives none. Any other token that cannot be read as the type throws ReadError.
  std::optional<std::string> ReadAsString();  // a number or boolean gives its text
  std::optional<int32_t> ReadAsInt32();
  std::optional<int64_t> ReadAsInt64();
  std::optional<double> ReadAsDouble();
  std::optional<std::vector<uint8_t>> ReadAsBytes();  // a Base64 string

  // On a PropertyName, moves past the value that follows it; on the start of an object or an
  // array, moves to its end. Otherwise does nothing.
  void Skip();

 private:
  const detail::ParsedToken& current() const;
  [[noreturn]] void failAsType(const char* type) const;

  std::vector<detail::ParsedToken> tokens_;
  std::string error_;  // where parsing stopped; empty when the whole text was read
  size_t next_ = 0;    // index of the token the next Read delivers
};

}  // namespace engine::json
