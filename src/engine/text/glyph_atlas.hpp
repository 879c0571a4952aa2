#pragma once
// Glyph pictures packed into atlas pages (1024 x 1024 by default), row by row. A glyph is drawn
// and written into its page the first time it is asked for: one region upload when the page is
// next sampled, never a rebuild. A full page is kept and a new one started.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/atlas_texture.hpp"
#include "engine/text/font_face.hpp"

namespace engine::text {

struct AtlasGlyph {
  int page = -1;                            // -1: nothing to draw
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels
  int left = 0, bottom = 0;                 // from the pen on the baseline
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

  // `faceKey` tells the face and size apart from every other one.
  const AtlasGlyph& glyph(const FontFace& face, uint32_t faceKey, char32_t codepoint);
  const std::vector<std::shared_ptr<AtlasTexture>>& pages() const { return pages_; }
  int pageSize() const { return pageSize_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  AtlasGlyph place(const FontFace::Bitmap& bitmap);

  int pageSize_;
  std::vector<std::shared_ptr<AtlasTexture>> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::text
