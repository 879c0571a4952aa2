#pragma once
// How a service's JSON answer maps into records: every field is optional. The service sends
// null for many members it has no value for (descriptions, locations, counts), so a member that
// is null or of another type than its field leaves that one field at its default while the rest
// of the record maps; an array keeps the elements that map and leaves out the others. Only an
// answer whose outermost value is not the kind asked for (an object where a list was expected)
// does not map at all.
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/mapping.hpp"

namespace tavo::media::provider {

template <class T, class Enable = void>
struct AnswerMapping;

// Reads `j` into `out`; false, with `out` untouched, when it does not map (null never does).
template <class T>
bool readAnswer(const engine::json::Value& j, T& out) {
  return !j.isNull() && AnswerMapping<T>::read(j, out);
}

// Texts, numbers and flags read as the whole-object mapping reads them.
template <class T, class Enable>
struct AnswerMapping {
  static bool read(const engine::json::Value& j, T& out) {
    T value{};
    if (!engine::json::Convert<T>::from(j, value)) return false;
    out = std::move(value);
    return true;
  }
};

// A record: each member that names a field is read into it; the others are ignored.
template <class T>
struct AnswerMapping<T, std::void_t<decltype(engine::json::Fields<T>::list)>> {
  static bool read(const engine::json::Value& j, T& out) {
    if (!j.isObject()) return false;
    for (const engine::json::Value::Member& m : j.members()) {
      const std::string& name = m.first;
      const engine::json::Value& member = m.second;
      std::apply(
          [&](const auto&... f) {
            (void((f.name == name && readAnswer(member, out.*(f.member)))), ...);
          },
          engine::json::Fields<T>::list);
    }
    return true;
  }
};

template <class T>
struct AnswerMapping<std::vector<T>> {
  static bool read(const engine::json::Value& j, std::vector<T>& out) {
    if (!j.isArray()) return false;
    std::vector<T> items;
    items.reserve(j.items().size());
    for (const engine::json::Value& item : j.items()) {
      T value{};
      if (readAnswer(item, value)) items.push_back(std::move(value));
    }
    out = std::move(items);
    return true;
  }
};

template <class T>
struct AnswerMapping<std::optional<T>> {
  static bool read(const engine::json::Value& j, std::optional<T>& out) {
    T value{};
    if (!readAnswer(j, value)) return false;
    out = std::move(value);
    return true;
  }
};

// Records handed out as shared objects (photos, collections).
template <class T>
struct AnswerMapping<std::shared_ptr<T>> {
  static bool read(const engine::json::Value& j, std::shared_ptr<T>& out) {
    auto object = std::make_shared<T>();
    if (!readAnswer(j, *object)) return false;
    out = std::move(object);
    return true;
  }
};

}  // namespace tavo::media::provider
