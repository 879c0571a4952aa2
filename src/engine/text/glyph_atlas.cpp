/*
 * Hands out a glyph's place in the atlas, drawing and packing it at the first request and
 * answering from a map afterwards. place() fills a page in shelves from left to right; the tallest
 * glyph so far sets how far down the next shelf starts. New glyphs go only into the last page.
 */
#include "engine/text/glyph_atlas.hpp"

#include <fmt/format.h>

#include "engine/platform_log.hpp"

namespace engine::text {

namespace {

// Between glyphs, so that bilinear sampling of one never reaches its neighbour.
constexpr int kGap = 1;

}  // namespace

const AtlasGlyph& GlyphAtlas::glyph(const FontFace& face, uint32_t faceKey, char32_t codepoint) {
  const uint64_t key = uint64_t(faceKey) << 32 | uint32_t(codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph placed;
  // Glyphs with no picture, or too big for a page, are remembered too, with page -1, so they are
  // not drawn or reported again.
  if (auto bitmap = face.rasterize(codepoint)) placed = place(*bitmap);
  return glyphs_.emplace(key, placed).first->second;
}

AtlasGlyph GlyphAtlas::place(const FontFace::Bitmap& bitmap) {
  const int w = bitmap.image.width, h = bitmap.image.height;
  if (w + kGap > pageSize_ || h + kGap > pageSize_) {
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("GlyphAtlas: a {}x{} glyph does not fit a {} page; not drawn", w,
                                   h, pageSize_));
    return {};
  }
  if (shelfX_ + w + kGap > pageSize_) {  // the next shelf
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  // Tested after the shelf change, which may have moved shelfY_ past the room left.
  if (pages_.empty() || shelfY_ + h + kGap > pageSize_) {
    pages_.push_back(std::make_shared<AtlasTexture>(pageSize_, pageSize_));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  // On a fresh shelf a glyph 10 wide covers columns 1 to 10 and the next starts at 12, leaving
  // column 11 empty.
  AtlasGlyph g{int(pages_.size()) - 1, shelfX_ + kGap, shelfY_ + kGap, w, h, bitmap.left,
               bitmap.bottom};
  pages_.back()->write(g.x, g.y, bitmap.image);
  shelfX_ += w + kGap;
  shelfHeight_ = std::max(shelfHeight_, h + kGap);
  return g;
}

}  // namespace engine::text
