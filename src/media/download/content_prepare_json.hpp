#pragma once
// Maps a JSON answer into T. Text that is not JSON fails (the download then reports "Error:
// Download failed"); well-formed JSON of another shape, such as a service's error object,
// gives an empty T, logged, so that an error answer still reaches OnError with its own body.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/mapping.hpp"
#include "media/download/content_prepare.hpp"
#include "support/loger.hpp"

namespace tavo::media::provider {

template <class T>
T mapJsonAnswer(std::span<const uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  auto parsed = engine::json::parse(text);
  if (!parsed.ok()) throw std::runtime_error("the answer is not JSON: " + parsed.error);
  T result{};
  if (!engine::json::Convert<T>::from(parsed.value, result)) {
    base::log::Loger::get().w("ContentPrepareJson",
                              "the JSON answer does not have the expected shape");
    return T{};
  }
  return result;
}

template <class T>
class ContentPrepareJson : public IContentPrepare<T> {
 public:
  T Content(std::span<const uint8_t> data, int length) override {
    return mapJsonAnswer<T>(
        data.first(std::min(data.size(), static_cast<size_t>(std::max(length, 0)))));
  }
};

}  // namespace tavo::media::provider
