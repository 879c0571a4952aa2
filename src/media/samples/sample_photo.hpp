#pragma once
// One of the pictures bundled with the game, in the samples folder at two sizes: NAME_640.jpg
// and NAME_1280.jpg. Its addresses are file:// ones, so a colouring of it saves and restores
// like any other; a size that is missing falls back to the other one.
#include <string>
#include <vector>

#include "media/provider/photo.hpp"

namespace tavo::media::provider::samples {

class SamplePhoto : public Photo {
 public:
  static constexpr int kSmallSide = 640;
  static constexpr int kLargeSide = 1280;

  // `small` and `large`: the paths of the two sizes (one of them may be empty).
  SamplePhoto(std::string name, std::string small, std::string large);

  bool isDownload() const override { return true; }
  std::string getStringId() const override { return name; }
  std::vector<std::string> getTagList() const override { return {name}; }
  // The placeholder of a loading card: the game's muted surface.
  std::string getColor() const override { return "#eeece8"; }
  std::string getPreviewURL() const override { return getCustomImageURL(kSmallSide); }
  std::string getSmallUrl() const override { return getCustomImageURL(kSmallSide); }
  std::string getMediumURL() const override { return getCustomImageURL(kSmallSide); }
  std::string getImageSD() const override { return getCustomImageURL(kLargeSide); }
  std::string getImageHD() const override { return getCustomImageURL(kLargeSide); }
  // The 640-px picture up to 640, the 1280-px one above.
  std::string getCustomImageURL(int longSide) const override;
  std::string getUserName() const override { return {}; }
  std::string getUserAvatarUrl() const override { return {}; }
  std::string getProfileUrl() const override { return {}; }

 private:
  std::string name;
  std::string small;
  std::string large;
};

}  // namespace tavo::media::provider::samples
