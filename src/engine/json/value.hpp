#pragma once
// A JSON document held in memory. Numbers keep their text, so a number reads back exactly as it
// was written, whatever type it is later read as. Members keep their order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/token.hpp"

namespace engine::json {

class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  static Value boolean(bool b);
  static Value number(std::string text);  // the caller gives a valid JSON number text
  static Value string(std::string text);
  static Value array(std::vector<Value> items = {});
  static Value object(std::vector<Member> members = {});

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  bool asBool() const { return bool_; }
  // The number's text or the string's content.
  const std::string& text() const { return text_; }
  const std::vector<Value>& items() const { return items_; }
  std::vector<Value>& items() { return items_; }
  const std::vector<Member>& members() const { return members_; }
  std::vector<Member>& members() { return members_; }

  // The member's value; with a repeated name the last one, as a reader filling fields in order
  // would keep. Null when absent or when this is not an object.
  const Value* find(std::string_view name) const;

  bool operator==(const Value& other) const = default;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::string text_;
  std::vector<Value> items_;
  std::vector<Member> members_;
};

struct ParsedValue {
  Value value;
  std::string error;  // empty on success

  bool ok() const { return error.empty(); }
};

// Parses one complete JSON value. Empty text is an error here (there is no value to give), and
// so is a text longer than `maxTextBytes` (see kMaxTextBytes).
ParsedValue parse(std::string_view text, size_t maxTextBytes = kMaxTextBytes);
// Compact text; numbers as stored, non-finite texts as strings.
std::string write(const Value& value);

}  // namespace engine::json
