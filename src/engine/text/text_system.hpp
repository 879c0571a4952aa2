#pragma once
// Text for the UI: fonts found through fontconfig, glyph metrics and pictures from SDL2_ttf,
// glyphs in one atlas, and typesetting (UTF-8, wrapping, alignment, per-glyph font fallback).
// One per engine (`TextSystem::of`).
//
// Fallback: each character is drawn by the first of the style's family and `fallbackFamilies`
// that has it (DejaVu Sans for Latin, Cyrillic and Greek; a CJK font for Japanese), then by
// any installed font fontconfig finds for it; without one, the first font's "missing" box.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_atlas.hpp"
#include "engine/text/typeset_text.hpp"

namespace engine {
class Engine;
}

namespace engine::text {

class TextSystem {
 public:
  TextSystem();
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  static TextSystem& of(Engine& engine);

  std::vector<std::string> fallbackFamilies{"DejaVu Sans", "WenQuanYi Micro Hei",
                                            "Noto Sans CJK JP"};

  // Lays `utf8` out in lines no wider than `maxWidth` pixels (0: no limit) and aligns them in
  // that width (in the widest line's without a limit). With `draw`, every glyph's picture is in
  // the atlas afterwards; without, only the metrics are worked out.
  TypesetText typeset(std::string_view utf8, const TextStyle& style, float maxWidth, bool draw);

  GlyphAtlas& atlas() { return atlas_; }
  // The family name of a glyph's font.
  const std::string& fontFamily(int font) const;

 private:
  struct Chain;
  const Chain& chainFor(const std::string& family, bool bold);
  // The face (a font at a size) that draws `codepoint` in `chain`.
  int faceFor(const Chain& chain, char32_t codepoint, int pixelSize);
  int faceIndex(int file, int pixelSize);
  int fileIndex(const FontFile& file);

  FontconfigUse fontconfig_;
  std::vector<FontFile> files_;
  std::vector<std::unique_ptr<FontFace>> coverage_;  // per file, to ask which characters it has
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::vector<int> faceFile_;  // the file of each face
  std::map<std::pair<int, int>, int> faceByFileAndSize_;
  std::map<std::string, std::unique_ptr<Chain>, std::less<>> chains_;
  std::unordered_map<char32_t, int> coveringFile_;  // fontconfig's answer per character (-1: none)
  GlyphAtlas atlas_;
  bool reportedNoFonts_ = false;
};

}  // namespace engine::text
