#pragma once
// What typesetting gives: glyphs placed in lines, in pixels, y down from the text's top edge.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::text {

enum class HorizontalAlign { Left, Center, Right };

struct TextStyle {
  std::string family = "DejaVu Sans";
  bool bold = false;
  float pixelSize = 16.0f;   // pixels per em
  bool wrap = true;          // at spaces, and between CJK characters
  float lineSpacing = 1.0f;  // times the font's line height
  HorizontalAlign align = HorizontalAlign::Left;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  size_t line = 0;
  float penX = 0;  // where its advance starts on the line, after alignment
  float advance = 0;
  // Its picture: box and atlas place (page -1 for a glyph with nothing to draw, or when the
  // text was only measured).
  float x = 0, y = 0, width = 0, height = 0;
  int page = -1;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates (v up)
  int font = -1;  // the font that drew it (TextSystem::fontFamily tells its name)
};

struct TypesetLine {
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
  float left = 0;   // after alignment
  float width = 0;  // without trailing spaces
  float top = 0;
  float height = 0;
  float baseline = 0;  // from the text's top
};

struct TypesetText {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TypesetLine> lines;  // at least one, even for no text
  float width = 0;                 // the widest line
  float height = 0;                // all lines
};

}  // namespace engine::text
