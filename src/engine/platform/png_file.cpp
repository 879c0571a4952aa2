/*
 * Encodes a picture as PNG and saves it, bringing encoder errors and exceptions from the file
 * write together in one log line and a false result, so standard exceptions from the write do not
 * reach the caller.
 */
#include "engine/platform/png_file.hpp"

#include <fmt/format.h>

#include <exception>

#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"
#include "engine/storage/file_system.hpp"

namespace engine {

bool writePngFile(const Image& image, const std::string& path) {
  std::string failure;
  const EncodedPicture png = PictureCodec::encodePng(image);
  if (!png.ok()) {
    failure = png.error;
  } else {
    try {
      FileSystem::writeFileAtomically(path, png.bytes);
      return true;
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  PlatformLog::write(LogSeverity::Error,
                     fmt::format("PNG: cannot write \"{}\": {}", path, failure));
  return false;
}

}  // namespace engine
