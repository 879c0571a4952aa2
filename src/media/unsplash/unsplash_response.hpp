#pragma once
// The answer of the source's own photo search, and the search it answers.
#include <memory>
#include <string>
#include <vector>

#include "media/provider/host_image.hpp"
#include "media/unsplash/unsplash_image.hpp"

namespace tavo::media::provider::unsplash {

struct UnsplashRequest {
  std::string query;
  int page = 1;
};

class UnsplashResponse : public HostImageResponse<UnsplashImage> {
 public:
  int getTotal() const { return total; }
  // The service counts the pages itself, for the page size it was asked with.
  int getPageCount(int /*perPage*/) const { return total_pages; }
  const std::vector<std::shared_ptr<UnsplashImage>>& getResults() const { return results; }

  int total = 0;
  int total_pages = 0;
  std::vector<std::shared_ptr<UnsplashImage>> results;
};

}  // namespace tavo::media::provider::unsplash

namespace engine::json {

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashResponse> {
  using T = tavo::media::provider::unsplash::UnsplashResponse;
  static constexpr auto list =
      std::make_tuple(field("total", &T::total), field("total_pages", &T::total_pages),
                      field("results", &T::results));
};

}  // namespace engine::json
