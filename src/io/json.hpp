#pragma once
// Whole-object mapping between objects and JSON text (see engine/json/mapping.hpp for how a
// type takes part). Failures never throw: they go to the warning log and give an empty result.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/json/mapping.hpp"
#include "engine/json/utf8.hpp"

namespace tavo::base::io {

class Json {
 public:
  static Json& Get();

  template <class T>
  std::string serialize(const T& obj) {
    try {
      return engine::json::write(engine::json::Convert<T>::to(obj));
    } catch (const std::exception& e) {
      reportFailure(e);
      return {};
    }
  }

  // Absent for empty text or null, and (logged) for text that is not JSON or does not fit T.
  template <class T>
  std::optional<T> deserialize(std::string_view jsonText) {
    auto value = parseForMapping(jsonText);
    if (!value) return std::nullopt;
    T obj{};
    if (!engine::json::Convert<T>::from(*value, obj)) {
      reportMismatch();
      return std::nullopt;
    }
    return obj;
  }

  template <class T>
  std::optional<T> deserialize(std::span<const uint8_t> data) {
    return deserialize<T>(std::string_view(engine::json::decodeUtf8(data)));
  }

  // Charsets: "utf-8" and "iso-8859-1" (any letter case); another is logged and gives none.
  template <class T>
  std::optional<T> deserialize(std::span<const uint8_t> data, std::string_view charset) {
    auto text = decode(data, charset);
    if (!text) return std::nullopt;
    return deserialize<T>(std::string_view(*text));
  }

 private:
  Json() = default;
  static std::optional<std::string> decode(std::span<const uint8_t> data, std::string_view charset);
  static std::optional<engine::json::Value> parseForMapping(std::string_view text);
  static void reportFailure(const std::exception& e);
  static void reportMismatch();
};

}  // namespace tavo::base::io
