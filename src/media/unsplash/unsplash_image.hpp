/*
 * Holds a photo as the service's JSON describes it and answers the general photo interface from
 * those fields. The Fields list at the end names the key for each public member, and the nested
 * user, links, addresses and tags bring their own mappings. The fixed picture sizes all go through
 * getCustomImageURL, which needs the raw address and both dimensions filled in.
 */
#pragma once
// One photo of the service. Its picture addresses are built from the "raw" address, which
// already carries a query: the parameter sets the longer side (width for landscape photos,
// height for portrait and square ones).
#include <optional>
#include <string>
#include <vector>

#include "media/provider/json_shared.hpp"
#include "media/provider/photo.hpp"
#include "media/unsplash/unsplash_records.hpp"

namespace tavo::media::provider::unsplash {

class UnsplashImage : public Photo {
 public:
  // Lengths of the longer side asked for by the fixed-size getters below, rising from preview to
  // HD; the other side is not sent.
  static constexpr int kPreviewSide = 160;
  static constexpr int kSmallSide = 320;
  static constexpr int kMediumSide = 640;
  static constexpr int kSdSide = 960;
  static constexpr int kHdSide = 1280;

  const std::string& getId() const { return id; }
  const std::string& getCreatedAt() const { return created_at; }
  // Gives an empty text when pageURL is absent; use isDownload() to tell that from a pageURL that
  // is present but empty.
  const std::string& getPageURL() const;
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int getLikes() const { return likes; }
  bool isLikedByUser() const { return liked_by_user; }
  const std::string& getDescription() const { return description; }
  const UnsplashUser& getUser() const { return user; }
  const std::vector<std::string>& getCurrent_user_collections() const {
    return current_user_collections;
  }
  const UnsplashUrls& getUrls() const { return urls; }
  const UnsplashLinks& getLinks() const { return links; }
  // Replaces the whole list; nothing is merged with the tags that came with the photo.
  void setTags(std::vector<UnsplashTag> value) { tags = std::move(value); }

  // IPhoto
  bool isDownload() const override { return pageURL.has_value(); }
  std::string getStringId() const override { return id; }
  std::vector<std::string> getTagList() const override;
  std::string getColor() const override { return color; }
  // This and the next four getters differ only in the side they pass on. The call is virtual, so a
  // subclass that overrides getCustomImageURL changes all five.
  std::string getPreviewURL() const override { return getCustomImageURL(kPreviewSide); }
  std::string getSmallUrl() const override { return getCustomImageURL(kSmallSide); }
  std::string getMediumURL() const override { return getCustomImageURL(kMediumSide); }
  std::string getImageSD() const override { return getCustomImageURL(kSdSide); }
  std::string getImageHD() const override { return getCustomImageURL(kHdSide); }
  std::string getCustomImageURL(int longSide) const override;
  std::string getUserName() const override { return user.name; }
  std::string getUserAvatarUrl() const override { return user.profile_image.medium; }
  std::string getProfileUrl() const override;

  std::string id;
  std::string created_at;
  // Its presence, not its text, makes isDownload() true, so leave it unset rather than empty for a
  // photo that is not a download.
  std::optional<std::string> pageURL;
  // If both dimensions stay 0, the photo does not count as landscape and its sized addresses use
  // the height parameter.
  int width = 0;
  int height = 0;
  std::string color;
  int likes = 0;
  bool liked_by_user = false;
  std::string description;
  UnsplashUser user;
  std::vector<std::string> current_user_collections;
  UnsplashUrls urls;
  UnsplashLinks links;
  std::vector<UnsplashTag> tags;
};

}  // namespace tavo::media::provider::unsplash

namespace engine::json {

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashImage> {
  using T = tavo::media::provider::unsplash::UnsplashImage;
  // The quoted names are the JSON keys, so renaming a member is harmless to the data while
  // changing a quoted name is not.
  static constexpr auto list = std::make_tuple(
      field("id", &T::id), field("created_at", &T::created_at), field("pageURL", &T::pageURL),
      field("width", &T::width), field("height", &T::height), field("color", &T::color),
      field("likes", &T::likes), field("liked_by_user", &T::liked_by_user),
      field("description", &T::description), field("user", &T::user),
      field("current_user_collections", &T::current_user_collections), field("urls", &T::urls),
      field("links", &T::links), field("tags", &T::tags));
};

}  // namespace engine::json
