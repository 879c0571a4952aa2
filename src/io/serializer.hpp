/*
 * Lets callers turn objects into bytes and back through one interface without knowing the format,
 * with JSON as the implementation given here.
 */
#pragma once
// Typed conversion of objects to bytes and back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/json.hpp"

namespace tavo::base::io {

template <class T>
class Serializer {
 public:
  virtual ~Serializer() = default;
  virtual std::vector<uint8_t> serialize(const T& obj) = 0;
  virtual std::optional<T> deserialize(std::span<const uint8_t> data) = 0;
};

// Through Json, as UTF-8.
template <class T>
class SerializerJson : public Serializer<T> {
 public:
  std::vector<uint8_t> serialize(const T& obj) override {
    // A failed write gives empty text and so no bytes, which `deserialize` later reads as absent.
    std::string text = Json::Get().serialize(obj);
    return {text.begin(), text.end()};
  }
  std::optional<T> deserialize(std::span<const uint8_t> data) override {
    return Json::Get().deserialize<T>(data);
  }
};

}  // namespace tavo::base::io
