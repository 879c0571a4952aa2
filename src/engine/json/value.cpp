/*
 * Converts between JSON text and a tree of Values. parse takes the flat token list from tokenize,
 * rejects it on a fault, and lets build nest it; write walks the tree and sends each node to a
 * Writer. Numbers travel as text in both directions, so 1.50 comes out as 1.50.
 */
#include "engine/json/value.hpp"

#include "engine/json/reader.hpp"
#include "engine/json/token_parser.hpp"
#include "engine/json/writer.hpp"

namespace engine::json {

// The fields of other kinds keep their defaults, here and in the factories below, because
// operator== compares all fields whatever the kind.
Value Value::boolean(bool b) {
  Value v;
  v.kind_ = Kind::Bool;
  v.bool_ = b;
  return v;
}

// The text is not checked here; write throws WriteError if it is neither a JSON number nor a
// non-finite text. Equality compares the text, so 1 and 1.0 are different values.
Value Value::number(std::string text) {
  Value v;
  v.kind_ = Kind::Number;
  v.text_ = std::move(text);
  return v;
}

Value Value::string(std::string text) {
  Value v;
  v.kind_ = Kind::String;
  v.text_ = std::move(text);
  return v;
}

Value Value::array(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

Value Value::object(std::vector<Member> members) {
  Value v;
  v.kind_ = Kind::Object;
  v.members_ = std::move(members);
  return v;
}

// The pointer leads into members_, so changing that vector can invalidate it.
const Value* Value::find(std::string_view name) const {
  for (auto it = members_.rbegin(); it != members_.rend(); ++it)
    if (it->first == name) return &it->second;
  return nullptr;
}

namespace {

Value scalarOf(const detail::ParsedToken& t) {
  switch (t.type) {
    case TokenType::Boolean:
      return Value::boolean(t.text == "true");
    case TokenType::Integer:
    case TokenType::Float:
      return Value::number(t.text);
    case TokenType::String:
      return Value::string(t.text);
    default:
      return {};
  }
}

// Builds the tree with an explicit stack: the tokens are already balanced and depth-limited.
Value build(std::vector<detail::ParsedToken>& tokens) {
  struct Open {
    Value value;
    std::string name;  // the member name this container will be stored under
  };
  std::vector<Open> stack;
  std::string pendingName;
  Value root;
  auto place = [&](Value v) {
    if (stack.empty()) {
      root = std::move(v);
    } else if (stack.back().value.isObject()) {
      stack.back().value.members().emplace_back(std::move(pendingName), std::move(v));
    } else {
      stack.back().value.items().push_back(std::move(v));
    }
  };
  for (auto& t : tokens) {
    switch (t.type) {
      case TokenType::StartObject:
        stack.push_back({Value::object(), std::move(pendingName)});
        break;
      case TokenType::StartArray:
        stack.push_back({Value::array(), std::move(pendingName)});
        break;
      case TokenType::EndObject:
      case TokenType::EndArray: {
        // The container is popped first so that place sees its parent, and its saved name goes
        // back into pendingName for place to use. In {"a":[1]}, the array leaves the stack with
        // the name a and is stored in the object under it.
        Open done = std::move(stack.back());
        stack.pop_back();
        pendingName = std::move(done.name);
        place(std::move(done.value));
        break;
      }
      case TokenType::PropertyName:
        pendingName = std::move(t.text);
        break;
      default:
        place(scalarOf(t));
    }
  }
  return root;
}

void writeTo(Writer& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return out.Null();
    case Value::Kind::Bool:
      return out.Bool(v.asBool());
    case Value::Kind::Number:
      return out.RawNumber(v.text());
    case Value::Kind::String:
      return out.String(v.text());
    case Value::Kind::Array:
      out.StartArray();
      for (const Value& item : v.items()) writeTo(out, item);
      return out.EndArray();
    case Value::Kind::Object:
      out.StartObject();
      for (const auto& [name, member] : v.members()) {
        out.PropertyName(name);
        writeTo(out, member);
      }
      return out.EndObject();
  }
}

}  // namespace

ParsedValue parse(std::string_view text, size_t maxTextBytes) {
  detail::TokenList list = detail::tokenize(text, Reader::kMaxDepth, maxTextBytes);
  // build relies on matching starts and ends, which a token list cut short by a fault need not
  // have.
  if (!list.error.empty()) return {{}, std::move(list.error)};
  // tokenize accepts text of only white space, so the lack of a value is caught here.
  if (list.tokens.empty()) return {{}, "Malformed JSON: the text is empty"};
  return {build(list.tokens), {}};
}

std::string write(const Value& value) {
  Writer out;
  writeTo(out, value);
  return out.text();
}

}  // namespace engine::json
