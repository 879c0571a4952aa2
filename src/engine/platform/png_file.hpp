#pragma once
// Writes a CPU picture (rows bottom-up) as an 8-bit RGBA PNG: screenshots of scripted runs and
// the pictures tests save to be looked at.
#include <string>

#include "engine/image.hpp"

namespace engine {

// Encoded by the picture codec and written through a temporary file renamed over the target, so a
// failed write leaves any earlier file as it was. False, with the reason in the log, on failure.
bool writePngFile(const Image& image, const std::string& path);

}  // namespace engine
