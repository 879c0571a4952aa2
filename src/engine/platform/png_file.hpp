#pragma once
// Writes a CPU picture (rows bottom-up) as an 8-bit RGBA PNG: screenshots of scripted runs and
// the pictures tests save to be looked at.
#include <string>

#include "engine/image.hpp"

namespace engine {

// Written to a temporary name beside the file and renamed over it, so a failed write leaves any
// earlier file as it was. False, with the reason in the log, on failure.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace engine
