#pragma once
// What a material can sample: a picture (Texture2D) or a render target. The GPU side is made on
// demand, so a texture can be built before any GL context exists and is remade after the context
// was replaced.
#include "engine/image.hpp"
#include "engine/render/gpu_name.hpp"

namespace engine {

enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
 public:
  Texture(int width, int height, PixelFormat format) : width_(width), height_(height), format_(format) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }

  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
  FilterMode filterMode() const { return filterMode_; }
  void setFilterMode(FilterMode mode) { filterMode_ = mode; }

  // Engine-internal: binds the texture to GL_TEXTURE_2D of the active unit, ready for sampling
  // (uploaded or resolved, mipmaps and sampler state current). False when it cannot be made.
  virtual bool bindForSampling() = 0;

 protected:
  // Engine-internal, with the texture bound: regenerates the mipmaps when trilinear filtering
  // needs them and `contentsChanged`, then applies wrap and filter.
  void finishBinding(bool contentsChanged);
  GpuName texture_{GpuName::Kind::Texture};

 private:
  int width_;
  int height_;
  PixelFormat format_;
  WrapMode wrapMode_ = WrapMode::Repeat;
  FilterMode filterMode_ = FilterMode::Bilinear;
  bool mipmapsCurrent_ = false;
  // Sampler state already on the GL texture: setting it again makes the driver revalidate.
  bool samplerApplied_ = false;
  WrapMode appliedWrap_ = WrapMode::Repeat;
  FilterMode appliedFilter_ = FilterMode::Bilinear;
};

}  // namespace engine
