#pragma once
// The base of photos of every source.
#include <string>

#include "media/provider/photo_interfaces.hpp"

namespace tavo::media::provider {

// An empty base of what a source's search hands out.
class HostImageResult {
 public:
  virtual ~HostImageResult() = default;
};

class Photo : public HostImageResult, public IPhoto {
 public:
  // The address that suits a display width; the height takes no part.
  std::string getUrlOptimalSize(int width, int height) const;
};

}  // namespace tavo::media::provider
