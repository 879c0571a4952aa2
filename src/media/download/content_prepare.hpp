#pragma once
// Turning fetched bytes into the typed result a downloader hands to its listener.
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>

namespace tavo::media::provider {

// Thrown by a preparer whose bytes are well formed but not the kind of answer it prepares (a
// service's error object where a list was expected). For a 200 answer the download has failed;
// an error answer's own body still reaches OnError, since its content is not used.
class AnswerOfAnotherKind : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class IContentPrepare {
 public:
  virtual ~IContentPrepare() = default;
  // `length` is the number of bytes fetched (the size of `data`).
  virtual T Content(std::span<const uint8_t> data, int length) = 0;
};

// A preparer made from a function; by default it gives an absent (empty) result.
template <class T>
class ContentPrepare : public IContentPrepare<T> {
 public:
  ContentPrepare() = default;
  explicit ContentPrepare(std::function<T(std::span<const uint8_t>, int)> content)
      : content(std::move(content)) {}

  T Content(std::span<const uint8_t> data, int length) override { return content(data, length); }

  std::function<T(std::span<const uint8_t>, int)> content = [](std::span<const uint8_t>, int) {
    return T{};
  };
};

}  // namespace tavo::media::provider
