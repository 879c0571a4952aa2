#pragma once
// Records that are handed out as shared objects (photos, collections) map from JSON through
// shared pointers: null, or absence, gives none.
#include <memory>

#include "engine/json/mapping.hpp"

namespace engine::json {

template <class T>
struct Convert<std::shared_ptr<T>> {
  static Value to(const std::shared_ptr<T>& object) {
    return object ? Convert<T>::to(*object) : Value();
  }
  static bool from(const Value& j, std::shared_ptr<T>& out) {
    if (j.isNull()) {
      out.reset();
      return true;
    }
    auto object = std::make_shared<T>();
    if (!Convert<T>::from(j, *object)) return false;
    out = std::move(object);
    return true;
  }
};

}  // namespace engine::json
