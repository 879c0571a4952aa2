/*
 * Plain structs for the parts nested in photos and collections, each followed further down by the
 * Fields list that ties its JSON keys to its members. A user record contains an address record and
 * a link record, so reading one user goes through three of these mappings. The description record
 * is separate from the others: its JSON is the text inside a collection's description. Members
 * hold their defaults until something fills them.
 */
#pragma once
// The photo service's JSON records. Fields carry the JSON keys' names; every one may be absent,
// and keys that match no field are ignored.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/mapping.hpp"

namespace tavo::media::provider::unsplash {

// Serves both a photo's picture addresses and a user's profile image. An address that was not
// given stays empty, so check for that before building on it.
struct UnsplashUrls {
  std::string raw, full, regular, thumb, small, medium, large;

  const std::string& getRaw() const { return raw; }
  const std::string& getFull() const { return full; }
  const std::string& getRegular() const { return regular; }
  const std::string& getThumb() const { return thumb; }
  const std::string& getSmall() const { return small; }
  const std::string& getMedium() const { return medium; }
  const std::string& getLarge() const { return large; }
};

// Shared by photos and users in the same way; a user's html link is the base of the photo's
// getProfileUrl().
struct UnsplashLinks {
  std::string self, html, download, download_location, photos, likes;

  const std::string& getHtml() const { return html; }
  const std::string& getDownloadLocation() const { return download_location; }
};

struct UnsplashUser {
  std::string id, username, name, first_name, last_name, instagram_username, twitter_username,
      portfolio_url;
  // Its medium address is what a photo returns as the user's avatar.
  UnsplashUrls profile_image;
  UnsplashLinks links;

  const std::string& getName() const { return name; }
  const UnsplashUrls& getProfileImage() const { return profile_image; }
  const UnsplashLinks& getLinks() const { return links; }
};

struct UnsplashTag {
  // Declared because the constructor from a title would otherwise take the default one away.
  UnsplashTag() = default;
  // Explicit, so a plain string never turns into a tag unnoticed.
  explicit UnsplashTag(std::string title) : title(std::move(title)) {}

  std::string title;
};

// What the maker of the content writes into a collection's description.
struct UnsplashDescription {
  // For example, {"tag": "cats", "order": 3} gives the tag "cats", order 3 and no blacklist.
  std::string tag;
  // A description object that names no order counts as 0 and sorts in front of the ordered
  // ones; a collection without any description is given {"order": 9999} by the gallery.
  int order = 0;
  // Optional, so that a description without a blacklist can be told from one with an empty list.
  std::optional<std::vector<std::string>> blacklist;

  const std::string& getTag() const { return tag; }
  int getOrder() const { return order; }
  // Returns a copy, list included, so changes to the result do not reach the record.
  std::optional<std::vector<std::string>> getBlackList() const { return blacklist; }
};

}  // namespace tavo::media::provider::unsplash

namespace engine::json {

// These specialisations have to be visible before anything uses Fields for the type, which is why
// they sit in the same header as the structs.
template <>
struct Fields<tavo::media::provider::unsplash::UnsplashUrls> {
  using T = tavo::media::provider::unsplash::UnsplashUrls;
  static constexpr auto list =
      std::make_tuple(field("raw", &T::raw), field("full", &T::full), field("regular", &T::regular),
                      field("thumb", &T::thumb), field("small", &T::small),
                      field("medium", &T::medium), field("large", &T::large));
};

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashLinks> {
  using T = tavo::media::provider::unsplash::UnsplashLinks;
  static constexpr auto list = std::make_tuple(
      field("self", &T::self), field("html", &T::html), field("download", &T::download),
      field("download_location", &T::download_location), field("photos", &T::photos),
      field("likes", &T::likes));
};

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashUser> {
  using T = tavo::media::provider::unsplash::UnsplashUser;
  // The last two entries are records themselves and rely on the mappings for UnsplashUrls and
  // UnsplashLinks above.
  static constexpr auto list = std::make_tuple(
      field("id", &T::id), field("username", &T::username), field("name", &T::name),
      field("first_name", &T::first_name), field("last_name", &T::last_name),
      field("instagram_username", &T::instagram_username),
      field("twitter_username", &T::twitter_username), field("portfolio_url", &T::portfolio_url),
      field("profile_image", &T::profile_image), field("links", &T::links));
};

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashTag> {
  using T = tavo::media::provider::unsplash::UnsplashTag;
  static constexpr auto list = std::make_tuple(field("title", &T::title));
};

template <>
struct Fields<tavo::media::provider::unsplash::UnsplashDescription> {
  using T = tavo::media::provider::unsplash::UnsplashDescription;
  // A new key in the description needs both a member in the struct and an entry here.
  static constexpr auto list = std::make_tuple(field("tag", &T::tag), field("order", &T::order),
                                               field("blacklist", &T::blacklist));
};

}  // namespace engine::json
