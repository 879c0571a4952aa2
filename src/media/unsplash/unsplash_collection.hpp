/*
 * Maps one collection object of the service's JSON onto public members, which the overrides then
 * hand out through the general collection interface. The Fields list at the end ties each key to
 * its member, and the cover and the user are records with mappings of their own. Storing photos or
 * another cover here has no effect.
 */
#pragma once
// One collection of the service's account. It has no photos of its own: they are fetched page
// by page through the source.
#include <memory>
#include <string>

#include "media/provider/collection.hpp"
#include "media/unsplash/unsplash_image.hpp"

namespace tavo::media::provider::unsplash {

class UnsplashCollection : public Collection {
 public:
  std::string getId() const override { return id; }
  std::string getTitle() const override { return title; }
  std::string getDescription() const override { return description; }
  // Change the text through this rather than the public member: only the setter drops the metaData
  // parsed from the old text.
  void setDescription(std::string value);
  int getTotalPhotos() const override { return total_photos; }
  // The same object as getCoverPhoto(), seen as an IPhoto; null when no cover was filled in.
  std::shared_ptr<IPhoto> getCover() const override { return cover_photo; }
  const std::shared_ptr<UnsplashImage>& getCoverPhoto() const { return cover_photo; }
  void setCover(std::shared_ptr<IPhoto>) override {}
  std::vector<std::shared_ptr<IPhoto>> getMedias(int, int) const override { return {}; }
  void setMedia(std::vector<std::shared_ptr<IPhoto>>) override {}
  const UnsplashUser& getUser() const { return user; }

  std::string id;
  std::string title;
  std::string description;
  std::string published_at;
  std::string updated_at;
  int total_photos = 0;
  bool private_ = false;
  std::string share_key;
  std::shared_ptr<UnsplashImage> cover_photo;
  UnsplashUser user;
};

}  // namespace tavo::media::provider::unsplash

namespace engine::json {

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashCollection> {
  using T = tavo::media::provider::unsplash::UnsplashCollection;
  static constexpr auto list = std::make_tuple(
      field("id", &T::id), field("title", &T::title), field("description", &T::description),
      field("published_at", &T::published_at), field("updated_at", &T::updated_at),
      field("total_photos", &T::total_photos), field("private_", &T::private_),
      field("share_key", &T::share_key), field("cover_photo", &T::cover_photo),
      field("user", &T::user));
};

}  // namespace engine::json
