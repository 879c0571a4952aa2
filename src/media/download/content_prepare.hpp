#pragma once
// Turning fetched bytes into the typed result a downloader hands to its listener.
#include <cstdint>
#include <functional>
#include <span>

namespace tavo::media::provider {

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
