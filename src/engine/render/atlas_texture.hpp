#pragma once
// A texture filled one region at a time (glyphs, sprites): CPU pixels of a fixed size and a GPU
// copy that receives only the regions written since it was last sampled, so adding a glyph to a
// 1024 x 1024 atlas uploads the glyph, not the atlas.
#include <cstddef>
#include <vector>

#include "engine/image.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class AtlasTexture : public Texture {
 public:
  // Transparent, RGBA8, clamped and bilinear.
  AtlasTexture(int width, int height);

  // Copies `region` (RGBA8, rows bottom-up) with its bottom-left corner at (x, y). Refused, with
  // a logged error, when it does not lie inside the texture.
  bool write(int x, int y, const Image& region);

  bool bindForSampling() override;

  // What reached the GPU so far: whole uploads (the first sampling, and again on a new device)
  // and region uploads (one per region written in between).
  int wholeUploads() const { return wholeUploads_; }
  int regionUploads() const { return regionUploads_; }

 private:
  struct Region {
    int x, y, width, height;
  };

  Image pixels_;
  std::vector<Region> pending_;
  int wholeUploads_ = 0;
  int regionUploads_ = 0;
};

}  // namespace engine
