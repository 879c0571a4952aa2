#pragma once
// A picture texture: its CPU side (an `Image`: the picture the game reads and edits) and a GPU
// copy that is uploaded when the texture is next sampled after `apply()`.
#include "engine/image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Texture2D : public Texture {
 public:
  // A transparent black picture of the given size.
  Texture2D(int width, int height, PixelFormat format = PixelFormat::Rgba8);
  // Takes the picture with its format; an empty picture gives a 1 x 1 transparent texture.
  explicit Texture2D(Image pixels);

  const Image& pixels() const { return pixels_; }
  // Replaces the pixels; the texture keeps its format. A picture of another size than the
  // texture's is refused with a logged error. Takes effect on the GPU after `apply()`.
  bool setPixels(Image pixels);
  // The CPU pixels changed: upload them before the next sampling.
  void apply() { uploaded_ = false; }

  bool bindForSampling() override;

 private:
  Texture2D(Image&& wellFormedPixels, int);

  Image pixels_;
  bool uploaded_ = false;
};

}  // namespace engine
