/*
 * Keeps a picture in CPU memory and sends it to a GL texture when the texture is next bound.
 * Construction funnels through one private constructor that expects width x height x 4 bytes of
 * pixels, and setPixels holds replacements to the same rule, so the upload reads the buffer
 * without checking it again. Once uploaded, new pixels stay on the CPU until apply() clears the
 * flag.
 */
#include "engine/render/texture_2d.hpp"

#include <fmt/format.h>

#include <vector>

#include "engine/platform_log.hpp"
#include "engine/render/gl.hpp"

namespace engine {

namespace {

bool wellFormed(const Image& pixels) {
  // The cast comes first so the product is computed in size_t, not int. A 2 x 3 picture needs 24
  // bytes.
  return !pixels.empty() && pixels.rgba.size() == size_t(pixels.width) * pixels.height * 4;
}

Image orBlank(Image pixels) {
  if (wellFormed(pixels)) return pixels;
  // An empty picture is an accepted way to ask for the 1 x 1 texture, so only a damaged one is
  // logged.
  if (!pixels.empty())
    PlatformLog::write(LogSeverity::Error, fmt::format("Texture2D: a {}x{} picture with {} bytes of pixels is damaged",
                                                       pixels.width, pixels.height, pixels.rgba.size()));
  return Image::blank(1, 1, pixels.format);
}

}  // namespace

Texture2D::Texture2D(int width, int height, PixelFormat format) : Texture2D(Image::blank(width, height, format)) {}

Texture2D::Texture2D(Image pixels) : Texture2D(orBlank(std::move(pixels)), 0) {}

// The int is unused; it only tells this overload apart from the public one.
Texture2D::Texture2D(Image&& wellFormedPixels, int)
    : Texture(wellFormedPixels.width, wellFormedPixels.height, wellFormedPixels.format),
      pixels_(std::move(wellFormedPixels)) {}

bool Texture2D::setPixels(Image pixels) {
  if (pixels.width != width() || pixels.height != height() || !wellFormed(pixels)) {
    PlatformLog::write(LogSeverity::Error, fmt::format("Texture2D: pixels of {}x{} do not fit a {}x{} texture",
                                                       pixels.width, pixels.height, width(), height()));
    return false;
  }
  pixels_ = std::move(pixels);
  // The incoming picture may carry another format, while the upload picks its storage by the
  // texture's own.
  pixels_.format = format();
  return true;
}

bool Texture2D::bindForSampling() {
  bool fresh = false;
  const GLuint id = texture_.make(&fresh);
  if (id == 0) return false;
  glBindTexture(GL_TEXTURE_2D, id);
  // A newly made GL texture has no contents, so it needs the pixels even when an earlier one had
  // received them.
  const bool upload = fresh || !uploaded_;
  if (upload) {
    // Rows are tightly packed. With GL's default alignment of 4, a 3-pixel RGB row of 9 bytes
    // would be read as 12 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format() == PixelFormat::Rgb565) {
      // GL takes RGB565 storage only from RGB bytes: drop the alpha channel on the way.
      std::vector<uint8_t> rgb(size_t(width()) * height() * 3);
      for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = pixels_.rgba[i * 4 + c];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width(), height(), 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.rgba.data());
    }
    uploaded_ = true;
  }
  finishBinding(upload);
  return !gl::checkErrors("Texture2D upload");
}

}  // namespace engine
