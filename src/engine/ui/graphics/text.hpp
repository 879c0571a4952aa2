#pragma once
// A label: UTF-8 text in its rectangle, wrapped at its width, aligned, in a size and colour.
// Glyphs come from the engine's text system at the screen's pixel size (the font size times the
// canvas's scale), so text is sharp at any scale; characters a font lacks are drawn by the next
// one that has them.
//
// As a layout input it asks for its unwrapped width and for the height of its lines at the
// width it has, so a fitter or a group can size it to its text.
//
// With best fit on, a label on one line (wrap off) that is wider than its rectangle is drawn
// smaller, a whole pixel size at a time down to its smallest size, until it fits the width: a
// label in a fixed box stays in it in every language. It still asks for its width at the full
// size, and for its height at the size it is drawn at. (Wrapped lines are held to the width
// already; best fit leaves them alone.)
#include <string>

#include "engine/text/typeset_text.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace engine::ui {

class Text : public Cloneable<Text, Graphic> {
 public:
  Text();

  const std::string& text() const { return text_; }
  void setText(std::string text);
  float fontSize() const { return fontSize_; }  // canvas units per em
  void setFontSize(float size);
  const std::string& fontFamily() const { return family_; }
  void setFontFamily(std::string family);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  bool wrap() const { return wrap_; }
  void setWrap(bool wrap);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool on);
  float minFontSize() const { return minFontSize_; }  // the smallest size best fit goes down to
  void setMinFontSize(float size);
  // The size the text is drawn at in its rectangle: the font size or, with best fit, smaller.
  float fittedFontSize() const;

  float preferredSize(Axis axis) const override;
  bool snapsToPixels() const override { return true; }

  // The text laid out at the rectangle's width, in canvas units (y down from the top): what a
  // test reads for lines and glyph places.
  text::TypesetText layout() const;

 protected:
  void populate(VertexData& out, const Rect& rect, const GraphicContext& context) override;

 private:
  text::TextStyle style(float pixelSize) const;
  float pixelsPerUnit() const;
  // The rectangle's width in pixels, or 0 when the lines are not held to it.
  float lineLimit(float pixelsPerUnit) const;
  void changed();
  // The pixel size the text is drawn at in a rectangle `width` pixels wide, kept for the last
  // question.
  float fittedPixelSize(float pixelsPerUnit, float width) const;
  // Width and height in pixels, kept for the last question of each axis (layouts ask both,
  // again and again; the same question for both is measured once).
  Vector2 measure(Axis axis, float pixelSize, float maxWidth) const;

  std::string text_;
  std::string family_ = "DejaVu Sans";
  float fontSize_;
  float lineSpacing_;
  bool bold_ = false;
  bool wrap_ = true;
  bool bestFit_ = false;
  float minFontSize_;
  Alignment alignment_ = Alignment::UpperLeft;
  struct Measured {
    float pixelSize = -1, maxWidth = -1;
    Vector2 size;
  };
  mutable Measured measured_[2];  // by axis
  struct Fitted {
    float pixelsPerUnit = -1, width = -1, pixelSize = 0;
  };
  mutable Fitted fitted_;
};

}  // namespace engine::ui
