/*
 * Brings the mipmaps and sampling parameters of the texture bound to GL_TEXTURE_2D up to date, so
 * the caller must bind it first.
 */
#include "engine/render/texture.hpp"

#include "engine/render/gl.hpp"

namespace engine {

void Texture::finishBinding(bool contentsChanged) {
  const bool mipmaps = filterMode_ == FilterMode::Trilinear;
  // Noted under every filter: a texture changed while on Point gets new mipmaps once it is
  // switched to Trilinear.
  if (contentsChanged) mipmapsCurrent_ = false;
  if (mipmaps && !mipmapsCurrent_) {
    glGenerateMipmap(GL_TEXTURE_2D);
    mipmapsCurrent_ = true;
  }
  // GL keeps these parameters with the texture, so unchanged ones need no new calls.
  if (!contentsChanged && samplerApplied_ && appliedWrap_ == wrapMode_ && appliedFilter_ == filterMode_) return;
  samplerApplied_ = true;
  appliedWrap_ = wrapMode_;
  appliedFilter_ = filterMode_;
  const GLint wrap = wrapMode_ == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
  if (filterMode_ == FilterMode::Point) minFilter = magFilter = GL_NEAREST;
  if (mipmaps) minFilter = GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
}

}  // namespace engine
