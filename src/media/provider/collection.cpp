/*
 * Lets a collection answer as a photo by forwarding each photo call to its cover through one
 * helper, fromCover. The cover is fetched anew on every call, so setting another one changes the
 * answers at once. The metadata works differently: it is parsed once and then kept.
 */
#include "media/provider/collection.hpp"

namespace tavo::media::provider {
namespace {

// R is named by the caller, as it can't be deduced from the arguments. Without a cover the result
// is R{}: false, an empty string or an empty list.
template <class R, class F>
R fromCover(const Collection& collection, F f) {
  auto cover = collection.getCover();
  return cover ? f(*cover) : R{};
}

}  // namespace

const HostMediaDescription& Collection::getMetaData() {
  // A failed parse is stored too, as defaults with order 9999, so it isn't repeated. A description
  // that changes after the first call has no effect here.
  if (!metaData)
    metaData = HostMediaDescription::parse(getDescription()).value_or(HostMediaDescription{});
  return *metaData;
}

bool Collection::isDownload() const {
  return fromCover<bool>(*this, [](const IPhoto& p) { return p.isDownload(); });
}
std::vector<std::string> Collection::getTagList() const {
  return fromCover<std::vector<std::string>>(*this, [](const IPhoto& p) { return p.getTagList(); });
}
std::string Collection::getColor() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getColor(); });
}
std::string Collection::getPreviewURL() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getPreviewURL(); });
}
std::string Collection::getSmallUrl() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getSmallUrl(); });
}
std::string Collection::getMediumURL() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getMediumURL(); });
}
std::string Collection::getImageSD() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getImageSD(); });
}
std::string Collection::getImageHD() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getImageHD(); });
}
std::string Collection::getCustomImageURL(int width) const {
  return fromCover<std::string>(*this,
                                [width](const IPhoto& p) { return p.getCustomImageURL(width); });
}
std::string Collection::getUserName() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getUserName(); });
}
std::string Collection::getUserAvatarUrl() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getUserAvatarUrl(); });
}
std::string Collection::getProfileUrl() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getProfileUrl(); });
}
// This is the cover's id, not the collection's own getId(), unless a subclass overrides it as
// FixedCollection does.
std::string Collection::getStringId() const {
  return fromCover<std::string>(*this, [](const IPhoto& p) { return p.getStringId(); });
}

}  // namespace tavo::media::provider
