#include "input.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/picture_codec.hpp"

namespace quorvel::convert {

namespace {

// Photos far beyond this are not pictures a page is made from.
constexpr std::streamoff kMaxFileBytes = 256ll * 1024 * 1024;

}  // namespace

LoadedPicture loadPicture(const std::string& source) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return {{}, "cannot open '" + source + "': " + std::strerror(errno)};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return {{}, "cannot read '" + source + "'"};
  if (size > kMaxFileBytes) return {{}, "'" + source + "' is too large for a picture"};
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {{}, "cannot read '" + source + "'"};

  engine::DecodedPicture decoded = engine::PictureCodec::decode(bytes);
  if (!decoded.ok()) return {{}, "'" + source + "' is not a picture we can read: " + decoded.error};
  if (decoded.image.empty()) return {{}, "'" + source + "' holds an empty picture"};
  return {std::move(decoded.image), {}};
}

}  // namespace quorvel::convert
