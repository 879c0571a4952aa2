#pragma once
// Maps a JSON answer into T, every field optional (answer_mapping.hpp). Text that is not JSON, or
// longer than kMaxAnswerBytes, fails (the download then reports "Error: Download failed"); JSON
// whose outermost value is not what T reads, such as a service's error object where a list was
// expected, throws AnswerOfAnotherKind: a failed download for a 200 answer, while an error
// answer still reaches OnError with its own body.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "media/download/answer_mapping.hpp"
#include "media/download/content_prepare.hpp"

namespace tavo::media::provider {

// The photo service's answers are tens of kilobytes (a page of 30 photos, about 150 KB).
inline constexpr size_t kMaxAnswerBytes = size_t(4) << 20;

template <class T>
T mapJsonAnswer(std::span<const uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  auto parsed = engine::json::parse(text, kMaxAnswerBytes);
  if (!parsed.ok()) throw std::runtime_error("the answer is not JSON: " + parsed.error);
  T result{};
  if (!readAnswer(parsed.value, result))
    throw AnswerOfAnotherKind("the JSON answer is not the kind of answer expected");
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
