#pragma once
// What every picture source hands the gallery: photos (one picture in several sizes with its
// author) and collections (a named group of pictures with a cover).
#include <memory>
#include <string>
#include <vector>

namespace tavo::media::provider {

class HostMediaDescription;

class IPhoto {
 public:
  virtual ~IPhoto() = default;
  // Whether the photo is available without a further request.
  virtual bool isDownload() const = 0;
  virtual std::string getStringId() const = 0;
  virtual std::vector<std::string> getTagList() const = 0;
  // The average colour as HTML hex ("#ffffff"), the placeholder of the photo's card.
  virtual std::string getColor() const = 0;
  // Ever larger pictures; a saved colouring's preview is the path of its file.
  virtual std::string getPreviewURL() const = 0;
  virtual std::string getSmallUrl() const = 0;
  virtual std::string getMediumURL() const = 0;
  virtual std::string getImageSD() const = 0;
  virtual std::string getImageHD() const = 0;
  // A picture whose longer side is `width` pixels.
  virtual std::string getCustomImageURL(int width) const = 0;
  virtual std::string getUserName() const = 0;
  virtual std::string getUserAvatarUrl() const = 0;
  virtual std::string getProfileUrl() const = 0;
};

class ICollection {
 public:
  virtual ~ICollection() = default;
  virtual std::string getId() const = 0;
  virtual std::string getTitle() const = 0;
  // For online collections a JSON object (see HostMediaDescription).
  virtual std::string getDescription() const = 0;
  virtual int getTotalPhotos() const = 0;
  virtual std::shared_ptr<IPhoto> getCover() const = 0;
  virtual void setCover(std::shared_ptr<IPhoto> cover) = 0;
  virtual std::vector<std::shared_ptr<IPhoto>> getMedias(int page, int per_page) const = 0;
  virtual void setMedia(std::vector<std::shared_ptr<IPhoto>> media) = 0;
  virtual const HostMediaDescription& getMetaData() = 0;
  virtual std::shared_ptr<ICollection> getParent() const = 0;
  virtual void setParent(std::shared_ptr<ICollection> parent) = 0;
  virtual const std::vector<std::shared_ptr<ICollection>>& getChildren() const = 0;
  virtual void addChild(std::shared_ptr<ICollection> child) = 0;
};

// An entry read from a file learns where that file is.
class ISave {
 public:
  virtual ~ISave() = default;
  virtual void SetUrlFile(const std::string& urlFile) = 0;
};

}  // namespace tavo::media::provider
