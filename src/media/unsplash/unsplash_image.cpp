/*
 * Derives a photo's texts and sized addresses from its mapped fields.
 */
#include "media/unsplash/unsplash_image.hpp"

namespace tavo::media::provider::unsplash {

// The static empty string gives the returned reference something lasting to point to when pageURL
// is absent.
const std::string& UnsplashImage::getPageURL() const {
  static const std::string none;
  return pageURL ? *pageURL : none;
}

std::vector<std::string> UnsplashImage::getTagList() const {
  std::vector<std::string> titles;
  titles.reserve(tags.size());
  for (const auto& tag : tags) titles.push_back(tag.title);
  return titles;
}

// With longSide 640, a 4000x3000 photo gets "&w=640" and a 3000x3000 one "&h=640".
std::string UnsplashImage::getCustomImageURL(int longSide) const {
  // "{0}&w={1}" for landscape photos, "{0}&h={1}" for portrait and square ones.
  return urls.raw + (height < width ? "&w=" : "&h=") + std::to_string(longSide);
}

std::string UnsplashImage::getProfileUrl() const {
  return user.links.html + "?utm_source={0}&utm_medium=referral";
}

}  // namespace tavo::media::provider::unsplash
