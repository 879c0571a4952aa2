/*
 * Tokenizes the whole JSON text in the constructor, then walks a cursor over the resulting list.
 * Read moves the cursor, and tokenType and value look at the token under it. The typed ReadAs
 * calls move first and then judge the token they landed on. A fault found while tokenizing is held
 * back until the tokens before it have been delivered.
 */
#include "engine/json/reader.hpp"

#include "engine/json/base64.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/token_parser.hpp"

namespace engine::json {

Reader::Reader(std::string_view text, size_t maxTextBytes) {
  // Tokens own copies of their text, so the caller's buffer may go away once the constructor
  // returns.
  detail::TokenList list = detail::tokenize(text, kMaxDepth, maxTextBytes);
  tokens_ = std::move(list.tokens);
  error_ = std::move(list.error);
}

Reader::~Reader() = default;
Reader::Reader(Reader&&) noexcept = default;
Reader& Reader::operator=(Reader&&) noexcept = default;

bool Reader::Read() {
  if (next_ < tokens_.size()) {
    ++next_;
    return true;
  }
  // next_ stays put here, so every further Read throws the same error, and the last token
  // delivered, if there was one, remains current.
  if (!error_.empty()) throw ReadError(error_);
  next_ = tokens_.size() + 1;  // past the end: no current token
  return false;
}

const detail::ParsedToken& Reader::current() const {
  static const detail::ParsedToken none{TokenType::None, {}};
  // next_ is one ahead of the current token: 0 means not started, 1 means tokens_[0], and
  // tokens_.size() + 1 means finished.
  return next_ >= 1 && next_ <= tokens_.size() ? tokens_[next_ - 1] : none;
}

TokenType Reader::tokenType() const { return current().type; }

const std::string& Reader::value() const { return current().text; }

void Reader::failAsType(const char* type) const {
  throw ReadError("Cannot read " +
                  (value().empty() ? std::string("this token") : "'" + value() + "'") + " as " +
                  type);
}

std::optional<std::string> Reader::ReadAsString() {
  if (!Read()) return std::nullopt;
  switch (tokenType()) {
    case TokenType::Null:
      return std::nullopt;
    case TokenType::String:
    case TokenType::Integer:
    case TokenType::Float:
    case TokenType::Boolean:
      return value();
    default:
      failAsType("a string");
  }
}

namespace {
bool isNumberToken(TokenType t) { return t == TokenType::Integer || t == TokenType::Float; }
}  // namespace

std::optional<int32_t> Reader::ReadAsInt32() {
  if (!Read() || tokenType() == TokenType::Null) return std::nullopt;
  std::optional<int32_t> v = isNumberToken(tokenType()) ? parseInt32(value()) : std::nullopt;
  if (!v) failAsType("a 32-bit integer");
  return v;
}

std::optional<int64_t> Reader::ReadAsInt64() {
  if (!Read() || tokenType() == TokenType::Null) return std::nullopt;
  std::optional<int64_t> v = isNumberToken(tokenType()) ? parseInt64(value()) : std::nullopt;
  if (!v) failAsType("a 64-bit integer");
  return v;
}

std::optional<double> Reader::ReadAsDouble() {
  if (!Read() || tokenType() == TokenType::Null) return std::nullopt;
  std::optional<double> v;
  // The writer puts non-finite numbers as strings; they read back as numbers.
  if (isNumberToken(tokenType()) || (tokenType() == TokenType::String && isNonFiniteText(value())))
    v = parseDouble(value());
  if (!v) failAsType("a number");
  return v;
}

std::optional<std::vector<uint8_t>> Reader::ReadAsBytes() {
  if (!Read() || tokenType() == TokenType::Null) return std::nullopt;
  std::optional<std::vector<uint8_t>> v;
  if (tokenType() == TokenType::String) v = decodeBase64(value());
  if (!v) failAsType("Base64 bytes");
  return v;
}

// Counts starts against ends, beginning at 1 for the container it stands on. At the name a in
// {"a":[1,[2]],"b":3}, depth goes 1, 2, 1, 0 and the cursor rests on the outer array's end, so the
// next Read gives b. Throws when the text breaks off inside.
void Reader::Skip() {
  if (tokenType() == TokenType::PropertyName) Read();
  TokenType t = tokenType();
  if (t != TokenType::StartObject && t != TokenType::StartArray) return;
  int depth = 1;
  while (depth > 0 && Read()) {
    t = tokenType();
    if (t == TokenType::StartObject || t == TokenType::StartArray) ++depth;
    if (t == TokenType::EndObject || t == TokenType::EndArray) --depth;
  }
}

}  // namespace engine::json
