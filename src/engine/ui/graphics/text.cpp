/*
 * Turns a string into textured quads and tells the layout how much room it wants. Typesetting
 * works in whole-screen pixels, so canvas units are multiplied by the canvas scale on the way in
 * and results are divided by it on the way out. Layout asks for sizes through preferredSize and
 * drawing goes through populate; both take their pixel size from the same fitting step, so the
 * height asked for matches the text drawn. Measured and fitted sizes are kept between calls until
 * a property changes.
 */
#include "engine/ui/graphics/text.hpp"

#include <cmath>

#include "engine/text/text_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"

namespace engine::ui {

Text::Text()
    : fontSize_(theme::kTextBody), lineSpacing_(theme::kLineSpacing), minFontSize_(theme::kTextCredit) {
  setColor(theme::kTextPrimary);
}

// The kept sizes are keyed by pixel size, scale and width only, not by text, family, weight or
// spacing. A setter that skipped this call would leave answers for the old text in use.
void Text::changed() {
  measured_[0] = measured_[1] = {};
  fitted_ = {};
  setVerticesDirty();
  setLayoutDirty();
}

void Text::setText(std::string text) {
  if (setIfChanged(text_, text)) changed();
}

// Zero, negative, infinite and NaN sizes are ignored and the old size stays, as fitting divides
// and compares with it.
void Text::setFontSize(float size) {
  if (std::isfinite(size) && size > 0 && setIfChanged(fontSize_, size)) changed();
}

void Text::setFontFamily(std::string family) {
  if (setIfChanged(family_, family)) changed();
}

void Text::setBold(bool bold) {
  if (setIfChanged(bold_, bold)) changed();
}

void Text::setAlignment(Alignment alignment) {
  if (setIfChanged(alignment_, alignment)) changed();
}

void Text::setWrap(bool wrap) {
  if (setIfChanged(wrap_, wrap)) changed();
}

void Text::setLineSpacing(float spacing) {
  if (setIfChanged(lineSpacing_, spacing)) changed();
}

void Text::setBestFit(bool on) {
  if (setIfChanged(bestFit_, on)) changed();
}

void Text::setMinFontSize(float size) {
  if (std::isfinite(size) && size > 0 && setIfChanged(minFontSize_, size)) changed();
}

float Text::pixelsPerUnit() const {
  const Canvas* canvas = canvasOf(gameObject());
  return canvas ? canvas->scaleFactor() : 1.0f;
}

float Text::lineLimit(float ppu) const {
  const RectTransform* rect = rectTransform();
  return rect && wrap_ ? rect->size().x * ppu : 0.0f;
}

text::TextStyle Text::style(float pixelSize) const {
  text::TextStyle s;
  s.family = family_;
  s.bold = bold_;
  s.pixelSize = pixelSize;
  s.wrap = wrap_;
  s.lineSpacing = lineSpacing_;
  // Compared exactly: 0 is left, 1 is right, and any other fraction becomes centre.
  const float h = alignmentFraction(alignment_, Axis::Horizontal);
  s.align = h == 0.0f   ? text::HorizontalAlign::Left
            : h == 1.0f ? text::HorizontalAlign::Right
                        : text::HorizontalAlign::Center;
  return s;
}

// Both slots are searched whatever the axis. Unwrapped at 20 pixels, the width question (20, 0)
// fills the first slot and the height question (20, 0) finds it there; wrapped at 300 pixels the
// height asks (20, 300) and needs its own.
Vector2 Text::measure(Axis axis, float pixelSize, float maxWidth) const {
  // An unwrapped label at its full size answers both axes from one measure.
  for (const Measured& kept : measured_)
    if (kept.pixelSize == pixelSize && kept.maxWidth == maxWidth) return kept.size;
  const auto set = text::TextSystem::of(engine()).typeset(text_, style(pixelSize), maxWidth, false);
  Measured& slot = measured_[int(axis)];
  slot = {pixelSize, maxWidth, {set.width, set.height}};
  return slot.size;
}

// Wrapped text, best fit off or a rectangle without width gives the full size.
float Text::fittedPixelSize(float ppu, float width) const {
  const float full = fontSize_ * ppu;
  if (!bestFit_ || wrap_ || width <= 0) return full;
  if (fitted_.pixelsPerUnit == ppu && fitted_.width == width) return fitted_.pixelSize;
  // Glyphs come in whole pixel sizes: a first guess from the overflow, then a pixel at a time.
  const float smallest = std::min(full, minFontSize_ * ppu);
  text::TextSystem& system = text::TextSystem::of(engine());
  const auto widthAt = [&](float size) { return system.typeset(text_, style(size), 0, false).width; };
  float size = full;
  float drawn = widthAt(size);
  if (drawn > width) {
    // Say 30 pixels draws 200 wide in a width of 150: 30 * 150 / 200 is 22.5, so the search starts
    // at 22 and steps down while the text is still too wide. It stops at the smallest size even if
    // the text overflows there.
    size = std::max(smallest, std::floor(size * width / drawn));
    while (size > smallest && widthAt(size) > width) size = std::max(smallest, size - 1);
  }
  fitted_ = {ppu, width, size};
  return size;
}

float Text::fittedFontSize() const {
  const float ppu = pixelsPerUnit();
  const RectTransform* rect = rectTransform();
  return fittedPixelSize(ppu, rect ? rect->size().x * ppu : 0.0f) / ppu;
}

// The width is asked at the full font size with no limit, so it does not depend on the width the
// label has now. The height does, so it is only right once the width is set.
float Text::preferredSize(Axis axis) const {
  const float ppu = pixelsPerUnit();
  if (axis == Axis::Horizontal) return measure(axis, fontSize_ * ppu, 0).x / ppu;
  return measure(axis, fittedFontSize() * ppu, lineLimit(ppu)).y / ppu;
}

text::TypesetText Text::layout() const {
  const float ppu = pixelsPerUnit();
  auto set = text::TextSystem::of(engine()).typeset(text_, style(fittedFontSize() * ppu),
                                                    lineLimit(ppu), false);
  // Page numbers and texture coordinates are not lengths and stay as they are.
  for (auto& g : set.glyphs) {
    g.penX /= ppu, g.advance /= ppu, g.x /= ppu, g.y /= ppu, g.width /= ppu, g.height /= ppu;
  }
  for (auto& line : set.lines) {
    line.left /= ppu, line.width /= ppu, line.top /= ppu, line.height /= ppu, line.baseline /= ppu;
  }
  set.width /= ppu;
  set.height /= ppu;
  return set;
}

void Text::populate(VertexData& out, const Rect& rect, const GraphicContext& context) {
  const float ppu = context.pixelsPerUnit;
  text::TextSystem& system = text::TextSystem::of(engine());
  const float limit = wrap_ ? rect.width * ppu : 0.0f;
  const text::TypesetText set =
      system.typeset(text_, style(fittedPixelSize(ppu, rect.width * ppu)), limit, true);
  // Lines are aligned in their box; the box (and, unwrapped, the lines) in the rectangle.
  const float box = wrap_ ? limit : set.width;
  // Whole pixels, so that every glyph lands on the pixel grid once the corner does.
  const float shiftX =
      std::round((rect.width * ppu - box) * alignmentFraction(alignment_, Axis::Horizontal));
  // Measured down from the top. Text taller than its rectangle gets a negative shift: 30 pixels in
  // 20 at a fraction of 0.5 gives -5, an equal overhang at both ends.
  const float shiftY =
      std::round((rect.height * ppu - set.height) * alignmentFraction(alignment_, Axis::Vertical));
  const Color color = drawColor();
  const auto& pages = system.atlas().pages();
  for (const text::PlacedGlyph& g : set.glyphs) {
    // A negative page has no texture, and cast to size_t it would index far past the list.
    if (g.page < 0) continue;
    out.useTexture(pages[size_t(g.page)]);
    const float left = rect.x + (shiftX + g.x) / ppu;
    // Glyph y runs down from the top while the rectangle's y runs up, so it is subtracted from the
    // top edge. The quad then starts one glyph height lower, with v0 on its bottom edge.
    const float top = rect.y + rect.height - (shiftY + g.y) / ppu;
    out.addRect({left, top - g.height / ppu, g.width / ppu, g.height / ppu},
                {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0}, color);
  }
}

}  // namespace engine::ui
