#pragma once
// Finding installed fonts through fontconfig: by family name, and by a character they draw.
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

struct FontFile {
  std::string path;
  int index = 0;  // the face inside a collection (.ttc)
  std::string family;
  friend bool operator==(const FontFile&, const FontFile&) = default;
};

// Fontconfig keeps its configuration and caches until it is told to let go: every text system
// holds one of these, and the last one to go frees them (main thread only).
class FontconfigUse {
 public:
  FontconfigUse();
  ~FontconfigUse();
  FontconfigUse(const FontconfigUse&) = delete;
  FontconfigUse& operator=(const FontconfigUse&) = delete;
};

// The font fontconfig picks for `family`, or none when its pick is another family altogether
// (fontconfig always offers something; a fallback chain wants only the fonts it names).
std::optional<FontFile> findFamily(std::string_view family, bool bold = false);
// An installed font that has a glyph for `codepoint`, or none when no font has one.
std::optional<FontFile> findFontCovering(char32_t codepoint);

}  // namespace engine::text
