#include "input.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/picture_codec.hpp"
#include "fetch.hpp"

namespace quorvel::convert {

namespace {

// Photos far beyond these are not pictures a page is made from; a page holds about 60 bytes a
// pixel while it is converted, so 4096 x 4096 already takes a gigabyte.
constexpr std::streamoff kMaxFileBytes = 256ll * 1024 * 1024;
constexpr int64_t kMaxPixels = 4096ll * 4096;

// A decoded picture the converter can take.
LoadedPicture checkedPicture(const std::string& source, engine::DecodedPicture decoded) {
  if (!decoded.ok()) return {{}, "'" + source + "' is not a picture we can read: " + decoded.error};
  if (decoded.image.empty()) return {{}, "'" + source + "' holds an empty picture"};
  if (int64_t(decoded.image.width) * decoded.image.height > kMaxPixels)
    return {{}, "'" + source + "' is too large to convert (" + std::to_string(decoded.image.width) + "x" +
                    std::to_string(decoded.image.height) + "; at most 4096x4096 pixels)"};
  return {std::move(decoded.image), {}};
}

}  // namespace

LoadedPicture loadPicture(const std::string& source) {
  if (isFetchAddress(source)) {
    engine::DecodedPicture fetched = fetchPicture(source);
    if (!fetched.ok()) return {{}, fetched.error};  // the download's own error text
    return checkedPicture(source, std::move(fetched));
  }
  std::error_code ec;
  if (std::filesystem::is_directory(source, ec)) return {{}, "'" + source + "' is a folder, not a picture"};
  std::ifstream in(source, std::ios::binary);
  if (!in) return {{}, "cannot open '" + source + "': " + std::strerror(errno)};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return {{}, "cannot read '" + source + "'"};
  if (size > kMaxFileBytes) return {{}, "'" + source + "' is too large for a picture"};
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {{}, "cannot read '" + source + "'"};

  return checkedPicture(source, engine::PictureCodec::decode(bytes));
}

}  // namespace quorvel::convert
