#pragma once
// Streaming JSON writer: compact UTF-8 text, built token by token. Floats are written as the
// shortest text that reads back to the same value. Misuse (a value where a property name is
// due, an unbalanced end, a second root) throws WriteError and writes nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::json {

class WriteError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Writer {
 public:
  Writer();
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();
  void PropertyName(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int32_t value);
  void Int64(int64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);
  // Standard Base64 text, as JSON byte arrays are written.
  void Bytes(std::span<const uint8_t> value);
  // A number given as its text, which must be a valid JSON number (checked).
  void RawNumber(std::string_view text);

  // Ends every open array and object, so the text is one complete value.
  void Close();
  bool IsComplete() const;
  // The text written so far.
  const std::string& text() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine::json
