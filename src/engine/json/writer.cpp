/*
 * Builds JSON text through RapidJSON while keeping its own record of where the document stands.
 * Each open container has a Frame. beforeValue checks that a value may come here, and afterValue,
 * called once a scalar is written or a container has ended, notes when the root is finished.
 * Checks run before anything is emitted or changed, so a caller that catches WriteError can carry
 * on from the same state.
 */
#include "engine/json/writer.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "engine/json/base64.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/utf8.hpp"

namespace engine::json {
namespace {

// What the writer may accept next, tracked here so that RapidJSON's own asserts never fire.
struct Frame {
  bool object = false;
  bool valueDue = false;  // in an object: a property name was written
};

// Follows the JSON grammar by hand: 01, 1. and +1 fail, while -0 and 1e+20 pass. Needed because
// RawValue puts the text out unchecked.
bool isJsonNumber(std::string_view t) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

}  // namespace

struct Writer::State {
  rapidjson::StringBuffer buffer;
  // Bound to buffer, so buffer has to be declared first.
  rapidjson::Writer<rapidjson::StringBuffer> out{buffer};
  std::vector<Frame> frames;
  bool rootDone = false;
  mutable std::string text;

  void beforeValue() {
    if (frames.empty()) {
      if (rootDone) throw WriteError("JSON writer: a second root value");
      return;
    }
    Frame& top = frames.back();
    if (top.object && !top.valueDue)
      throw WriteError("JSON writer: a value needs a property name first");
    top.valueDue = false;
  }
  void afterValue() {
    if (frames.empty()) rootDone = true;
  }
};

Writer::Writer() : state_(std::make_unique<State>()) {}
Writer::~Writer() = default;

void Writer::StartObject() {
  state_->beforeValue();
  state_->out.StartObject();
  // Pushed after beforeValue, which has to judge the parent's frame.
  state_->frames.push_back({true, false});
}

void Writer::EndObject() {
  auto& frames = state_->frames;
  if (frames.empty() || !frames.back().object || frames.back().valueDue)
    throw WriteError("JSON writer: no object to end here");
  // Popped before afterValue, which recognises a finished root by the empty stack.
  frames.pop_back();
  state_->out.EndObject();
  state_->afterValue();
}

void Writer::StartArray() {
  state_->beforeValue();
  state_->out.StartArray();
  state_->frames.push_back({false, false});
}

void Writer::EndArray() {
  auto& frames = state_->frames;
  if (frames.empty() || frames.back().object) throw WriteError("JSON writer: no array to end here");
  frames.pop_back();
  state_->out.EndArray();
  state_->afterValue();
}

void Writer::PropertyName(std::string_view name) {
  if (!isValidUtf8(name)) throw WriteError("JSON writer: a property name is not UTF-8");
  auto& frames = state_->frames;
  if (frames.empty() || !frames.back().object || frames.back().valueDue)
    throw WriteError("JSON writer: a property name belongs in an object, before its value");
  state_->out.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()), true);
  frames.back().valueDue = true;
}

void Writer::Null() {
  state_->beforeValue();
  state_->out.Null();
  state_->afterValue();
}

void Writer::Bool(bool value) {
  state_->beforeValue();
  state_->out.Bool(value);
  state_->afterValue();
}

void Writer::Int(int32_t value) {
  state_->beforeValue();
  state_->out.Int(value);
  state_->afterValue();
}

void Writer::Int64(int64_t value) {
  state_->beforeValue();
  state_->out.Int64(value);
  state_->afterValue();
}

// Formatted as a float, not widened: 0.1f gives 0.1 rather than 0.10000000149011612. NaN and the
// infinities end up as strings through RawNumber.
void Writer::Float(float value) { RawNumber(formatFloat(value)); }

void Writer::Double(double value) { RawNumber(formatDouble(value)); }

void Writer::String(std::string_view value) {
  // Checked ahead of beforeValue, which clears valueDue; throwing after it would leave a written
  // name without its value.
  if (!isValidUtf8(value)) throw WriteError("JSON writer: a string is not UTF-8");
  state_->beforeValue();
  state_->out.String(value.data(), static_cast<rapidjson::SizeType>(value.size()), true);
  state_->afterValue();
}

void Writer::Bytes(std::span<const uint8_t> value) { String(encodeBase64(value)); }

void Writer::RawNumber(std::string_view text) {
  if (isNonFiniteText(text)) return String(text);
  if (!isJsonNumber(text)) throw WriteError("JSON writer: not a number: " + std::string(text));
  state_->beforeValue();
  state_->out.RawValue(text.data(), text.size(), rapidjson::kNumberType);
  state_->afterValue();
}

// Works from the innermost container outward. A name still waiting for its value gets null first,
// as EndObject would refuse it: StartObject, PropertyName a, Close gives {"a":null}. With nothing
// written it does nothing, and IsComplete stays false.
void Writer::Close() {
  while (!state_->frames.empty()) {
    if (state_->frames.back().object) {
      if (state_->frames.back().valueDue) Null();
      EndObject();
    } else {
      EndArray();
    }
  }
}

bool Writer::IsComplete() const { return state_->rootDone && state_->frames.empty(); }

const std::string& Writer::text() const {
  // Copies the whole buffer at each call, and the next call overwrites the string behind the
  // returned reference.
  state_->text.assign(state_->buffer.GetString(), state_->buffer.GetSize());
  return state_->text;
}

}  // namespace engine::json
