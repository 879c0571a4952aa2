/*
 * Keeps the whole picture in CPU memory and a list of the rectangles changed since the last
 * upload. Writing touches only these two and needs no GL. The next bind for sampling sends the
 * changes, or the whole picture when the texture name is new, which is how the contents survive a
 * change of device.
 */
#include "engine/render/atlas_texture.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/platform_log.hpp"
#include "engine/render/gl.hpp"

namespace engine {

AtlasTexture::AtlasTexture(int width, int height)
    : Texture(std::max(1, width), std::max(1, height), PixelFormat::Rgba8) {
  pixels_.width = this->width();
  pixels_.height = this->height();
  pixels_.rgba.assign(size_t(pixels_.width) * pixels_.height * 4, 0);
  setWrapMode(WrapMode::Clamp);
}

bool AtlasTexture::write(int x, int y, const Image& region) {
  const bool wellFormed =
      region.rgba.size() == size_t(std::max(0, region.width)) * std::max(0, region.height) * 4;
  // Subtracting from the texture's size avoids an overflow in x + width. In a 1024 wide atlas, a
  // region 8 wide at x 1020 is refused because 8 > 4.
  if (!wellFormed || x < 0 || y < 0 || region.width > width() - x || region.height > height() - y) {
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("AtlasTexture: a {}x{} region at ({}, {}) does not fit {}x{}",
                                   region.width, region.height, x, y, width(), height()));
    return false;
  }
  if (region.empty()) return true;
  // Rows are copied one at a time because the picture's rows are longer. At (2, 3) in a 16 wide
  // atlas the first lands at byte (3 * 16 + 2) * 4 = 200.
  for (int row = 0; row < region.height; ++row)
    std::memcpy(&pixels_.rgba[(size_t(y + row) * width() + x) * 4], region.pixel(0, row),
                size_t(region.width) * 4);
  pending_.push_back({x, y, region.width, region.height});
  return true;
}

bool AtlasTexture::bindForSampling() {
  bool fresh = false;
  const GLuint id = texture_.make(&fresh);
  if (id == 0) return false;
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool changed = fresh || !pending_.empty();
  if (fresh) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.rgba.data());
    ++wholeUploads_;
  } else if (!pending_.empty()) {
    // Each region straight out of the whole picture: the row length and skips select it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width());
    for (const Region& r : pending_) {
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels_.rgba.data());
      ++regionUploads_;
    }
    // These settings belong to the context, so left in place they would skew the next texture's
    // upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  }
  // A whole upload already holds the queued regions, so they are dropped in that case too.
  pending_.clear();
  finishBinding(changed);
  return !gl::checkErrors("AtlasTexture upload");
}

}  // namespace engine
