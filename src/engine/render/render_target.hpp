#pragma once
// An off-screen target to draw into: a colour buffer with optional multisampling and a depth
// buffer. Drawing goes into the multisampled buffers; they are resolved into the sampled texture
// before it is sampled or read back.
#include <cstdint>

#include "engine/render/texture.hpp"

namespace engine {

class RenderTarget : public Texture {
 public:
  // `depthBits` is 0, 16, 24 or 32; `samples` is the anti-aliasing asked for (1 = none). The
  // driver may offer fewer samples; the target then takes the most it offers.
  RenderTarget(int width, int height, int depthBits = 32, int samples = 8, PixelFormat format = PixelFormat::Rgba8);

  int depthBits() const { return depthBits_; }
  int requestedSamples() const { return requestedSamples_; }
  // The samples actually in use; known once the target was first drawn into (0 before).
  int samples() const { return samples_; }

  // Engine-internal: binds the framebuffer to draw into; false when it cannot be made.
  bool bindForDrawing();
  // Engine-internal: something was drawn; resolve before the next sampling or read-back.
  void markDrawn() { resolved_ = false; }
  // Engine-internal: resolves and binds the single-sampled framebuffer for reading.
  bool bindForReading();

  bool bindForSampling() override;

 private:
  bool makeBuffers();
  void resolve();

  int depthBits_;
  int requestedSamples_;
  int samples_ = 0;
  bool resolved_ = true;
  uint64_t failedOn_ = 0;  // the device on which the buffers could not be made
  GpuName drawFramebuffer_{GpuName::Kind::Framebuffer};     // multisampled, when samples > 1
  GpuName resolveFramebuffer_{GpuName::Kind::Framebuffer};  // holds the sampled texture
  GpuName colorBuffer_{GpuName::Kind::Renderbuffer};
  GpuName depthBuffer_{GpuName::Kind::Renderbuffer};
};

}  // namespace engine
