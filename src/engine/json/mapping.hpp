#pragma once
// Whole-object mapping between C++ values and JSON by field name. A struct takes part by
// specialising Fields<T> with its fields; reading fills the fields whose names appear and
// ignores members that match no field, so a missing member keeps the field's default.
//
//   template <> struct engine::json::Fields<Entry> {
//     static constexpr auto list = std::make_tuple(field("urlImage", &Entry::urlImage));
//   };
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/number_text.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

template <class T>
struct Fields;

template <class T, class M>
struct Field {
  std::string_view name;
  M T::*member;
};

template <class T, class M>
constexpr Field<T, M> field(std::string_view name, M T::*member) {
  return {name, member};
}

// Convert<T>::to(value) gives the JSON form; Convert<T>::from(json, out) reads it and is false
// when the JSON does not fit the type (out may then be partly filled).
template <class T, class Enable = void>
struct Convert;

template <>
struct Convert<Value> {
  static Value to(const Value& v) { return v; }
  static bool from(const Value& j, Value& out) {
    out = j;
    return true;
  }
};

template <>
struct Convert<std::string> {
  static Value to(const std::string& s) { return Value::string(s); }
  // Numbers and booleans read as their text; null as the empty text.
  static bool from(const Value& j, std::string& out) {
    if (j.isNull()) {
      out.clear();
    } else if (j.isBool()) {
      out = j.asBool() ? "true" : "false";
    } else if (j.isString() || j.isNumber()) {
      out = j.text();
    } else {
      return false;
    }
    return true;
  }
};

template <>
struct Convert<bool> {
  static Value to(bool b) { return Value::boolean(b); }
  static bool from(const Value& j, bool& out) {
    if (!j.isBool()) return false;
    out = j.asBool();
    return true;
  }
};

namespace detail {
template <class N, auto Parse>
struct NumberConvert {
  static bool from(const Value& j, N& out) {
    bool nonFinite = j.isString() && isNonFiniteText(j.text());
    if (!j.isNumber() && !nonFinite) return false;
    std::optional<N> v = Parse(j.text());
    if (!v) return false;
    out = *v;
    return true;
  }
};
inline Value numberOrText(std::string text) {
  return isNonFiniteText(text) ? Value::string(std::move(text)) : Value::number(std::move(text));
}
}  // namespace detail

template <>
struct Convert<int32_t> : detail::NumberConvert<int32_t, parseInt32> {
  static Value to(int32_t v) { return Value::number(std::to_string(v)); }
};
template <>
struct Convert<int64_t> : detail::NumberConvert<int64_t, parseInt64> {
  static Value to(int64_t v) { return Value::number(std::to_string(v)); }
};
template <>
struct Convert<float> : detail::NumberConvert<float, parseFloat> {
  static Value to(float v) { return detail::numberOrText(formatFloat(v)); }
};
template <>
struct Convert<double> : detail::NumberConvert<double, parseDouble> {
  static Value to(double v) { return detail::numberOrText(formatDouble(v)); }
};

template <class T>
struct Convert<std::optional<T>> {
  static Value to(const std::optional<T>& v) { return v ? Convert<T>::to(*v) : Value(); }
  static bool from(const Value& j, std::optional<T>& out) {
    if (j.isNull()) {
      out.reset();
      return true;
    }
    T item{};
    if (!Convert<T>::from(j, item)) return false;
    out = std::move(item);
    return true;
  }
};

// A null array reads as an empty one.
template <class T>
struct Convert<std::vector<T>> {
  static Value to(const std::vector<T>& v) {
    Value j = Value::array();
    for (const T& item : v) j.items().push_back(Convert<T>::to(item));
    return j;
  }
  static bool from(const Value& j, std::vector<T>& out) {
    out.clear();
    if (j.isNull()) return true;
    if (!j.isArray()) return false;
    out.resize(j.items().size());
    for (size_t i = 0; i < out.size(); ++i)
      if (!Convert<T>::from(j.items()[i], out[i])) return false;
    return true;
  }
};

// A fixed-size array needs exactly its number of items.
template <class T, size_t N>
struct Convert<std::array<T, N>> {
  static Value to(const std::array<T, N>& v) {
    Value j = Value::array();
    for (const T& item : v) j.items().push_back(Convert<T>::to(item));
    return j;
  }
  static bool from(const Value& j, std::array<T, N>& out) {
    if (!j.isArray() || j.items().size() != N) return false;
    for (size_t i = 0; i < N; ++i)
      if (!Convert<T>::from(j.items()[i], out[i])) return false;
    return true;
  }
};

template <class T>
struct Convert<std::map<std::string, T>> {
  static Value to(const std::map<std::string, T>& m) {
    Value j = Value::object();
    for (const auto& [k, v] : m) j.members().emplace_back(k, Convert<T>::to(v));
    return j;
  }
  static bool from(const Value& j, std::map<std::string, T>& out) {
    out.clear();
    if (!j.isObject()) return false;
    for (const auto& [k, v] : j.members())
      if (!Convert<T>::from(v, out[k])) return false;
    return true;
  }
};

template <class T>
struct Convert<T, std::void_t<decltype(Fields<T>::list)>> {
  static Value to(const T& obj) {
    Value j = Value::object();
    std::apply(
        [&](const auto&... f) {
          (j.members().emplace_back(std::string(f.name),
                                    Convert<memberType<decltype(f)>>::to(obj.*(f.member))),
           ...);
        },
        Fields<T>::list);
    return j;
  }
  static bool from(const Value& j, T& out) {
    if (j.isNull()) return true;
    if (!j.isObject()) return false;
    // Plain names, not structured bindings: clang 14 cannot capture those in a lambda.
    for (const Value::Member& m : j.members()) {
      const std::string& name = m.first;
      const Value& member = m.second;
      bool ok = true;
      std::apply(
          [&](const auto&... f) {
            ((ok = ok && (f.name != name ||
                          Convert<memberType<decltype(f)>>::from(member, out.*(f.member)))),
             ...);
          },
          Fields<T>::list);
      if (!ok) return false;
    }
    return true;
  }

 private:
  template <class F>
  using memberType = std::remove_cvref_t<decltype(std::declval<T&>().*(std::declval<F>().member))>;
};

}  // namespace engine::json
