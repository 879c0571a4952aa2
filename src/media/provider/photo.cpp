/*
 * Maps a display width to one of five addresses; limits are inclusive, so 640 gives medium, 641
 * SD.
 */
#include "media/provider/photo.hpp"

namespace tavo::media::provider {

std::string Photo::getUrlOptimalSize(int width, int /*height*/) const {
  if (width <= 180) return getPreviewURL();
  if (width <= 340) return getSmallUrl();
  if (width <= 640) return getMediumURL();
  if (width <= 960) return getImageSD();
  return getImageHD();
}

}  // namespace tavo::media::provider
