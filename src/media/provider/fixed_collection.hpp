#pragma once
// A collection of the game's own beside the online ones (the saved colourings, the bundled
// samples), known by its fixed id: its photos are listed by its provider page by page, not held
// here. Each id is a type of its own, so a screen can tell the collections apart.
#include <memory>
#include <string>
#include <vector>

#include "media/provider/collection.hpp"

namespace tavo::media::provider {

template <const char* FixedId>
class FixedCollection : public Collection {
 public:
  static constexpr const char* Id = FixedId;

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

}  // namespace tavo::media::provider
