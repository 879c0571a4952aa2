#pragma once
// The bundled pictures as one collection beside the saved and the online ones, with the fixed
// id "samples". Its photos are listed by the provider page by page.
#include <memory>
#include <string>
#include <vector>

#include "media/provider/collection.hpp"

namespace tavo::media::provider::samples {

class SampleCollection : public Collection {
 public:
  static constexpr const char* Id = "samples";

  std::string getId() const override { return Id; }
  std::string getStringId() const override { return Id; }
  std::string getTitle() const override { return Id; }
  std::string getDescription() const override { return {}; }
  int getTotalPhotos() const override { return totalPhotos; }
  void setTotalPhotos(int value) { totalPhotos = value; }
  std::shared_ptr<IPhoto> getCover() const override { return cover; }
  void setCover(std::shared_ptr<IPhoto> media) override { cover = std::move(media); }
  std::vector<std::shared_ptr<IPhoto>> getMedias(int, int) const override { return {}; }
  void setMedia(std::vector<std::shared_ptr<IPhoto>>) override {}

 private:
  int totalPhotos = 0;
  std::shared_ptr<IPhoto> cover;
};

}  // namespace tavo::media::provider::samples
