/*
 * Makes the GPU buffers of an off-screen target on first use and moves drawn pixels to where they
 * can be read. With one sample, drawing goes straight into the texture's framebuffer. With more,
 * it goes into a multisampled renderbuffer, and resolve() copies the colour into the texture
 * before reading or sampling. The resolved_ flag, cleared by markDrawn(), tells whether that copy
 * is still due. Each bind method calls makeBuffers() first, which returns early once the buffers
 * exist.
 */
#include "engine/render/render_target.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform_log.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

namespace {

GLenum colorFormat(PixelFormat format) { return format == PixelFormat::Rgb565 ? GL_RGB565 : GL_RGBA8; }

GLenum depthFormat(int bits) {
  switch (bits) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 24: return GL_DEPTH_COMPONENT24;
    case 32: return GL_DEPTH_COMPONENT32F;
    default: return GL_NONE;
  }
}

// The largest sample count the driver offers for a renderbuffer format.
int maxSamplesOf(GLenum format) {
  // Desktop GL before 4.2 may lack the per-format query: the general limit then.
  if (epoxy_is_desktop_gl() && epoxy_gl_version() < 42 && !epoxy_has_gl_extension("GL_ARB_internalformat_query")) {
    GLint limit = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &limit);
    return std::max(1, limit);
  }
  GLint count = 0;
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &count);
  // No multisampling is offered for this format, so one sample is all it can have.
  if (count <= 0) return 1;
  GLint largest = 1;  // the list comes in descending order
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &largest);
  return std::max(1, largest);
}

bool framebufferComplete(std::string_view what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  PlatformLog::write(LogSeverity::Error, fmt::format("RenderTarget: {} framebuffer incomplete (0x{:x})", what, status));
  return false;
}

int validDepthBits(int bits) {
  // Zero passes as a target without depth; other sizes must be ones that depthFormat() knows.
  if (bits == 0 || depthFormat(bits) != GL_NONE) return bits;
  PlatformLog::write(LogSeverity::Error, fmt::format("RenderTarget: no {}-bit depth buffer; using 32 bits", bits));
  return 32;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits, int samples, PixelFormat format)
    : Texture(std::max(1, width), std::max(1, height), format),
      depthBits_(validDepthBits(depthBits)),
      requestedSamples_(std::max(1, samples)) {
  if (width < 1 || height < 1)
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("RenderTarget: size {}x{} is empty; made {}x{} instead", width, height,
                                   std::max(1, width), std::max(1, height)));
}

bool RenderTarget::makeBuffers() {
  const Graphics* device = Graphics::current();
  // Remembering the device's epoch rather than a plain flag lets a later device try again.
  if (!device || failedOn_ == device->epoch()) return false;  // said once already
  bool fresh = false;
  const GLuint texture = texture_.make(&fresh);
  if (texture == 0) return false;
  // A fresh texture name means that the rest must be built again as well.
  if (!fresh && resolveFramebuffer_.get() != 0) return true;

  // A target first drawn into by a draw is made after that draw bound its texture: the
  // binding is put back, else the draw would sample this target's own empty texture.
  GLint sampled = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &sampled);
  glBindTexture(GL_TEXTURE_2D, texture);
  const bool rgb565 = format() == PixelFormat::Rgb565;
  glTexImage2D(GL_TEXTURE_2D, 0, colorFormat(format()), width(), height(), 0, rgb565 ? GL_RGB : GL_RGBA,
               rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE, nullptr);
  // Sets the filters at once: GL's default minifying filter expects mipmaps, and a texture without
  // them would be incomplete.
  finishBinding(true);
  glBindTexture(GL_TEXTURE_2D, GLuint(sampled));

  int offered = maxSamplesOf(colorFormat(format()));
  if (depthBits_ != 0) offered = std::min(offered, maxSamplesOf(depthFormat(depthBits_)));
  // Colour and depth must have the same sample count in one framebuffer, so the smaller limit
  // counts: 8 asked, 8 offered for colour and 4 for depth gives 4.
  samples_ = std::min(requestedSamples_, offered);

  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.make());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (samples_ > 1) {
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_.make());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat(format()), width(), height());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.make());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_.get());
  }
  // Depth joins whichever framebuffer was bound last, the multisampled one if there is one, since
  // that is where drawing goes.
  if (depthBits_ != 0) {
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_.make());
    // Zero samples asks for ordinary single-sampled storage, to match the texture it is used with.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, depthFormat(depthBits_), width(),
                                     height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_.get());
  }
  const bool complete = framebufferComplete("draw");
  // Nothing has been drawn yet, so there is nothing to copy.
  resolved_ = true;
  if (!complete || gl::checkErrors("RenderTarget buffers")) {
    PlatformLog::write(LogSeverity::Error,
                       fmt::format("RenderTarget: a {}x{} target cannot be made; nothing is drawn into it", width(), height()));
    failedOn_ = device->epoch();
    return false;
  }
  return true;
}

bool RenderTarget::bindForDrawing() {
  if (!makeBuffers()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? drawFramebuffer_.get() : resolveFramebuffer_.get());
  glViewport(0, 0, width(), height());
  return true;
}

void RenderTarget::resolve() {
  if (resolved_) return;
  resolved_ = true;
  // With one sample the drawing is already in the texture.
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_.get());
  // Source and destination are the same size, as a multisampled blit requires. Only colour is
  // copied; depth stays in the multisampled buffer. The framebuffer bindings are left changed.
  glBlitFramebuffer(0, 0, width(), height(), 0, 0, width(), height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool RenderTarget::bindForReading() {
  if (!makeBuffers()) return false;
  resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.get());
  return true;
}

bool RenderTarget::bindForSampling() {
  if (!makeBuffers()) return false;
  // Read before resolve() sets the flag, so that finishBinding() hears of the new contents.
  const bool changed = !resolved_;
  resolve();
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  finishBinding(changed);
  return true;
}

}  // namespace engine
