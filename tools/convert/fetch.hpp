#pragma once
// Inputs given as an address: http:// and https:// pictures are downloaded, file:// pictures
// read, through the game's own downloaders on a headless frame loop.
#include <string>

#include "engine/picture_codec.hpp"

namespace quorvel::convert {

bool isFetchAddress(const std::string& source);
// The picture, or the download listener's error text (or the decoder's reason).
engine::DecodedPicture fetchPicture(const std::string& address);

}  // namespace quorvel::convert
