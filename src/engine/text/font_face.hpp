#pragma once
// One font file opened at one pixel size (SDL2_ttf): glyph metrics, kerning and glyph pictures.
// Sizes are pixels per em; positions are pixels with y up from the baseline.
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/image.hpp"
#include "engine/text/font_finder.hpp"

namespace engine::text {

class FontFace {
 public:
  struct Metrics {
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
  };
  // The glyph's coverage as white pixels with alpha, and where its lower-left corner sits
  // relative to the pen on the baseline.
  struct Bitmap {
    Image image;
    int left = 0;
    int bottom = 0;
  };

  FontFace(const FontFile& file, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False (with the reason in the log) when the file could not be opened.
  bool valid() const;
  const FontFile& file() const { return file_; }
  int pixelSize() const { return pixelSize_; }
  int ascent() const;
  int lineSkip() const;

  bool provides(char32_t codepoint) const;
  // The font's own "missing" glyph stands in for characters it lacks.
  const Metrics& metrics(char32_t codepoint) const;
  int kerning(char32_t previous, char32_t codepoint) const;
  // None for glyphs with nothing to draw (a space).
  std::optional<Bitmap> rasterize(char32_t codepoint) const;

 private:
  struct Native;
  FontFile file_;
  int pixelSize_;
  std::unique_ptr<Native> native_;
  mutable std::unordered_map<char32_t, Metrics> metrics_;
};

}  // namespace engine::text
