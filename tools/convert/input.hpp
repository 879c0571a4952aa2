#pragma once
// Where the converter's picture comes from.
#include <string>

#include "engine/image.hpp"

namespace quorvel::convert {

struct LoadedPicture {
  engine::Image image;  // texture order: the first row is the picture's bottom row
  std::string error;    // empty on success

  bool ok() const { return error.empty(); }
};

// Reads and decodes a PNG or JPEG file, or fetches one from an http://, https:// or file://
// address.
LoadedPicture loadPicture(const std::string& source);

}  // namespace quorvel::convert
