/*
 * Opens one face through SDL2_ttf and answers questions about its glyphs. A face that failed to
 * open remains usable as an object: glyph queries on it give zero, false or nothing. metrics()
 * remembers its answers by character, while rasterize() draws anew at each call and leaves caching
 * to the caller. Its result is cut down from SDL's line-high, top-down picture to the inked box,
 * turned bottom-up and positioned relative to the pen.
 */
#include "engine/text/font_face.hpp"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/platform_log.hpp"

namespace engine::text {

struct FontFace::Native {
  TTF_Font* font = nullptr;
  bool initialised = false;
  ~Native() {
    // The font has to be closed while the library is still running, hence before TTF_Quit().
    if (font) TTF_CloseFont(font);
    if (initialised) TTF_Quit();  // SDL2_ttf counts its users
  }
};

FontFace::FontFace(const FontFile& file, int pixelSize)
    : file_(file), pixelSize_(pixelSize), native_(std::make_unique<Native>()) {
  if (TTF_Init() != 0) {
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("FontFace: SDL2_ttf did not start: {}", TTF_GetError()));
    return;
  }
  // Set before the font is opened, so that a failed open still gives back this TTF_Init().
  native_->initialised = true;
  native_->font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
  if (!native_->font)
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("FontFace: cannot open {} ({})", file.path, TTF_GetError()));
}

// Defaulted here because unique_ptr needs the complete Native to delete it.
FontFace::~FontFace() = default;

bool FontFace::valid() const { return native_->font != nullptr; }
int FontFace::ascent() const { return valid() ? TTF_FontAscent(native_->font) : 0; }
int FontFace::lineSkip() const { return valid() ? TTF_FontLineSkip(native_->font) : 0; }

bool FontFace::provides(char32_t codepoint) const {
  return valid() && TTF_GlyphIsProvided32(native_->font, Uint32(codepoint)) != 0;
}

// The returned reference survives later calls: unordered_map does not move its elements when it
// grows.
const FontFace::Metrics& FontFace::metrics(char32_t codepoint) const {
  auto it = metrics_.find(codepoint);
  if (it != metrics_.end()) return it->second;
  Metrics m;
  if (valid())
    TTF_GlyphMetrics32(native_->font, Uint32(codepoint), &m.minX, &m.maxX, &m.minY, &m.maxY,
                       &m.advance);
  return metrics_.emplace(codepoint, m).first->second;
}

int FontFace::kerning(char32_t previous, char32_t codepoint) const {
  return valid()
             ? TTF_GetFontKerningSizeGlyphs32(native_->font, Uint32(previous), Uint32(codepoint))
             : 0;
}

std::optional<FontFace::Bitmap> FontFace::rasterize(char32_t codepoint) const {
  if (!valid()) return std::nullopt;
  SDL_Surface* surface =
      TTF_RenderGlyph32_Blended(native_->font, Uint32(codepoint), SDL_Color{255, 255, 255, 255});
  if (!surface) return std::nullopt;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> owned(surface, SDL_FreeSurface);
  // alphaAt reads 32-bit pixels with alpha in the top byte, which holds for this format only.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0)
    return std::nullopt;
  // The glyph's tight box inside the line-high picture SDL2_ttf draws (rows top-down, the pen
  // at x = max(0, -minX), the baseline `ascent` rows down).
  const auto alphaAt = [surface](int x, int y) {
    return uint8_t(reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                   y * surface->pitch)[x] >>
                   24);
  };
  // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at -1
  // means there was no ink.
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    SDL_UnlockSurface(surface);
    return std::nullopt;
  }
  Bitmap bitmap;
  bitmap.image.width = x1 - x0 + 1;
  bitmap.image.height = y1 - y0 + 1;
  bitmap.image.rgba.resize(size_t(bitmap.image.width) * bitmap.image.height * 4);
  for (int row = 0; row < bitmap.image.height; ++row)  // our pictures are bottom-up
    for (int col = 0; col < bitmap.image.width; ++col) {
      uint8_t* p = &bitmap.image.rgba[(size_t(row) * bitmap.image.width + col) * 4];
      p[0] = p[1] = p[2] = 255;
      // Row 0 of the result reads y1, the lowest inked row of the surface.
      p[3] = alphaAt(x0 + col, y1 - row);
    }
  SDL_UnlockSurface(surface);
  // With minX = -2 the pen is at column 2, so ink starting at column 0 gives left = -2. With minX
  // = 3 the pen is at column 0 and left is simply x0.
  const int pen = std::max(0, -metrics(codepoint).minX);
  bitmap.left = x0 - pen;
  // With an ascent of 12, the last row above the baseline is row 11: ink ending there has bottom
  // 0, and a descender reaching row 14 has bottom -3.
  bitmap.bottom = ascent() - 1 - y1;
  return bitmap;
}

}  // namespace engine::text
