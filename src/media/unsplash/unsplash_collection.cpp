#include "media/unsplash/unsplash_collection.hpp"

namespace tavo::media::provider::unsplash {

void UnsplashCollection::setDescription(std::string value) {
  description = std::move(value);
  metaData.reset();  // parsed again from the new text on next use
}

}  // namespace tavo::media::provider::unsplash
