#include "media/provider/url_component.hpp"

#include <cctype>

namespace tavo::media::provider {

std::string encodeUrlComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // "." and ".." as a whole are path steps that the client resolves before sending (".." drops
  // the segment before it), so their dots are escaped like any other character.
  const bool dotSegment = text == "." || text == "..";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !dotSegment) || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace tavo::media::provider
