// Typesetting: wrapping, line breaks, alignment and per-glyph font fallback. Metrics only: no
// test here looks at a glyph's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/log_recorder.hpp"
#include "engine/text/line_breaking.hpp"
#include "engine/text/text_system.hpp"

namespace quorvel::testing {
namespace {

using engine::text::TextStyle;
using engine::text::TypesetText;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Sets the size itself, so a pixelSize in the given style has no effect here. A width of 0 means
  // no limit, and the false leaves the glyphs out of the atlas.
  TypesetText set(const std::string& text, float width, TextStyle style = {}) {
    style.pixelSize = 20;
    return system.typeset(text, style, width, false);
  }
  // The text of each line, spaces at the end included.
  std::vector<std::u32string> lines(const TypesetText& t) {
    // Each line names its first glyph and a count within the shared glyph list, from which the
    // characters are put together again.
    std::vector<std::u32string> out;
    for (const auto& line : t.lines) {
      std::u32string s;
      for (size_t k = 0; k < line.glyphCount; ++k)
        s.push_back(t.glyphs[line.firstGlyph + k].codepoint);
      out.push_back(s);
    }
    return out;
  }
  // The test framework builds a new fixture for each test, so each one starts with a text system
  // of its own.
  engine::text::TextSystem system;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndLongWordsWhereTheyOverflow) {
  const TypesetText one = set("Pick a colour and tap the regions", 0);
  ASSERT_EQ(one.lines.size(), 1u);
  const float full = one.width;

  // Widths are fractions of a measured line, which keeps the test free of exact font metrics. Two
  // lines of 0.45 cover only about 0.9 of the text, hence at least three.
  const TypesetText wrapped = set("Pick a colour and tap the regions", full * 0.45f);
  const auto text = lines(wrapped);
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text[0], U"Pick a colour ");  // the space stays at the end of its line
  for (size_t i = 0; i < wrapped.lines.size(); ++i) {
    EXPECT_LE(wrapped.lines[i].width, full * 0.45f) << i;
    EXPECT_NE(text[i].front(), U' ') << i;
    if (i > 0) {
      EXPECT_GT(wrapped.lines[i].top, wrapped.lines[i - 1].top);
    }
  }
  // Nothing lost, nothing doubled.
  std::u32string joined;
  for (const auto& l : text) joined += l;
  EXPECT_EQ(joined, U"Pick a colour and tap the regions");

  // The word has no space to break at, so it must be split between letters to fit.
  const TypesetText word = set("Colourfulness", full * 0.2f);
  EXPECT_GE(word.lines.size(), 2u);
  for (const auto& line : word.lines) EXPECT_LE(line.width, full * 0.2f);
  TextStyle unwrapped;
  unwrapped.wrap = false;
  // With wrapping off the same narrow width is ignored, and the word stays on one line.
  EXPECT_EQ(set("Colourfulness", full * 0.2f, unwrapped).lines.size(), 1u);
}

TEST_F(TextLayoutTest, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
  const std::string sentence = "色を選んで、塗りたい場所をタップしてください。";
  const float full = set(sentence, 0).width;
  // Several widths move the line ends through the sentence, so that the marks fall near a break in
  // different places.
  for (float fraction : {0.3f, 0.37f, 0.5f, 0.61f}) {
    const auto text = lines(set(sentence, full * fraction));
    EXPECT_GE(text.size(), 2u) << fraction;
    for (const auto& line : text) {
      EXPECT_NE(line.front(), U'、') << fraction;
      EXPECT_NE(line.front(), U'。') << fraction;
    }
  }
  EXPECT_TRUE(engine::text::canBreakBetween(U'色', U'を'));
  // A closing mark stays with the character before it, an opening bracket with the one after it,
  // and Latin letters stay together.
  EXPECT_FALSE(engine::text::canBreakBetween(U'い', U'。'));
  EXPECT_FALSE(engine::text::canBreakBetween(U'「', U'色'));
  EXPECT_FALSE(engine::text::canBreakBetween(U'a', U'b'));
}

TEST_F(TextLayoutTest, EachCharacterIsDrawnByTheFirstFontThatHasIt) {
  const TypesetText t = set("Aжλ色", 0);
  // One glyph for each character, in order, which the indexes below rely on.
  ASSERT_EQ(t.glyphs.size(), 4u);
  EXPECT_EQ(system.fontFamily(t.glyphs[0].font), "DejaVu Sans");
  EXPECT_EQ(system.fontFamily(t.glyphs[1].font), "DejaVu Sans");  // Cyrillic
  EXPECT_EQ(system.fontFamily(t.glyphs[2].font), "DejaVu Sans");  // Greek
  EXPECT_EQ(system.fontFamily(t.glyphs[3].font), "WenQuanYi Micro Hei");
  EXPECT_GT(t.glyphs[3].advance, 0);
  // The CJK font is taller: the line makes room for it.
  EXPECT_GE(t.lines[0].height, set("A", 0).lines[0].height);
}

TEST_F(TextLayoutTest, AlignmentNewLinesAndEmptyText) {
  TextStyle centred;
  centred.align = engine::text::HorizontalAlign::Center;
  const TypesetText t = set("Save\nShare", 200, centred);
  ASSERT_EQ(t.lines.size(), 2u);
  // Centred on whole pixels, so that glyphs stay sharp.
  for (const auto& line : t.lines) EXPECT_EQ(line.left, std::round((200 - line.width) / 2));
  // The pen position already contains the line's offset, so nothing has to be added to it when
  // drawing.
  EXPECT_NEAR(t.glyphs[t.lines[1].firstGlyph].penX, t.lines[1].left, 0.01f);

  const TypesetText empty = set("", 200);
  ASSERT_EQ(empty.lines.size(), 1u);  // a label keeps its height when emptied
  EXPECT_GT(empty.height, 0);
  EXPECT_EQ(empty.width, 0);
}

TEST_F(TextLayoutTest, BrokenUtf8IsDrawnAsReplacementCharacters) {
  // The C3 byte needs a continuation but meets a bracket: it becomes one replacement and the
  // bracket is kept. The sequence cut off at the end gives one replacement for each of its two
  // bytes.
  EXPECT_EQ(engine::text::decodeUtf8("a\xC3(b\xE2\x82"), U"a\uFFFD(b\uFFFD\uFFFD");
  EXPECT_EQ(engine::text::decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(engine::text::decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(engine::text::decodeUtf8("Ж色😀"), U"Ж色😀");
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one of
  // them.
  EXPECT_EQ(set("a\xFF"
                "b",
                0)
                .glyphs.size(),
            3u);
}

TEST_F(TextLayoutTest, DrawingPutsEachNewGlyphInTheAtlasOnce) {
  TextStyle style;
  style.pixelSize = 24;
  const auto drawn = system.typeset("Quorvel", style, 0, true);
  // Quorvel has seven different letters, so each adds one glyph. Setting the word again adds none,
  // and Quorvels adds just the s.
  EXPECT_EQ(system.atlas().glyphCount(), 7u);
  for (const auto& g : drawn.glyphs) {
    EXPECT_EQ(g.page, 0);
    EXPECT_GT(g.width, 0);
    EXPECT_LT(g.u0, g.u1);
    // Texture coordinates are fractions of the page, so 1 is its far edge.
    EXPECT_LE(g.u1, 1.0f);
  }
  system.typeset("Quorvel", style, 0, true);
  EXPECT_EQ(system.atlas().glyphCount(), 7u);
  system.typeset("Quorvels", style, 0, true);
  EXPECT_EQ(system.atlas().glyphCount(), 8u);
  style.pixelSize = 25;  // another size is another glyph
  system.typeset("Q", style, 0, true);
  EXPECT_EQ(system.atlas().glyphCount(), 9u);
  EXPECT_EQ(system.atlas().pages().size(), 1u);
}

}  // namespace
}  // namespace quorvel::testing
