#pragma once
// The base of collections. A collection also answers as a photo: every photo operation is its
// cover's, so the gallery can show a collection wherever a photo is expected. Callers ask for
// the cover first; a collection without one answers photo operations with empty values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/provider/host_media_description.hpp"
#include "media/provider/photo_interfaces.hpp"

namespace tavo::media::provider {

class Collection : public ICollection, public IPhoto {
 public:
  // Parsed from the description on first use; the defaults when that gives no object.
  const HostMediaDescription& getMetaData() override;
  std::shared_ptr<ICollection> getParent() const override { return parent.lock(); }
  void setParent(std::shared_ptr<ICollection> value) override { parent = value; }
  const std::vector<std::shared_ptr<ICollection>>& getChildren() const override { return children; }
  void addChild(std::shared_ptr<ICollection> child) override {
    children.push_back(std::move(child));
  }

  bool isDownload() const override;
  std::vector<std::string> getTagList() const override;
  std::string getColor() const override;
  std::string getPreviewURL() const override;
  std::string getSmallUrl() const override;
  std::string getMediumURL() const override;
  std::string getImageSD() const override;
  std::string getImageHD() const override;
  std::string getCustomImageURL(int width) const override;
  std::string getUserName() const override;
  std::string getUserAvatarUrl() const override;
  std::string getProfileUrl() const override;
  std::string getStringId() const override;

  std::string toString() const { return "Collection{" + getTitle() + "}"; }

 protected:
  std::optional<HostMediaDescription> metaData;
  // Weak: a parent owns its children, not the other way round.
  std::weak_ptr<ICollection> parent;
  std::vector<std::shared_ptr<ICollection>> children;
};

}  // namespace tavo::media::provider
