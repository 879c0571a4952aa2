/*
 * Runs recorded command lists on the current GL context and paces the CPU against the GPU. A list
 * changes only the remembered target, view and projection until a clear or draw comes; that step
 * then binds the target and sets the GL state it depends on, so nothing relies on what an earlier
 * draw left behind. The constructor and destructor both need this device's context to be current.
 * Frames are closed with endFrame, which holds back a CPU that runs too far ahead.
 */
#include "engine/render/graphics.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "engine/platform_log.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/unlit_shader.hpp"

namespace engine {

namespace {

Graphics* currentDevice = nullptr;
// The first device gets epoch 1, so the 0 of an unmade GpuName matches no device.
std::atomic<uint64_t> lastEpoch{0};

std::string describeContext() {
  const auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return fmt::format("{} ({})", text(GL_VERSION), text(GL_RENDERER));
}

// Whether the context tells of a reset: the core query (ES 3.2, GL 4.5) on a context made to be
// lost on reset. Drivers that never report one (llvmpipe) make contexts without notification.
bool reportsResets() {
  // epoxy gives the version as ten times the major number plus the minor: ES 3.0 is 30 and fails
  // the test against 32, desktop 4.6 is 46 and passes against 45.
  if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 45 : 32)) return false;
  GLint strategy = GL_NO_RESET_NOTIFICATION;
  glGetIntegerv(GL_RESET_NOTIFICATION_STRATEGY, &strategy);
  return strategy == GL_LOSE_CONTEXT_ON_RESET;
}

Image whitePixel() {
  Image image;
  image.width = image.height = 1;
  image.rgba = {255, 255, 255, 255};
  return image;
}

}  // namespace

// Held by pointer so that the destructor can free it while the device still counts as current.
struct Graphics::Pipeline {
  UnlitShader shader{epoxy_is_desktop_gl()};
  Texture2D white{whitePixel()};
};

Graphics::Graphics()
    : epoch_(++lastEpoch), description_(describeContext()), watchesResets_(reportsResets()) {
  if (currentDevice)
    PlatformLog::write(LogSeverity::Error, "Graphics: a second device replaces the first; drop one before making another");
  // Set before the pipeline is built, because GpuName::make gives 0 while there is no current
  // device.
  currentDevice = this;
  pipeline_ = std::make_unique<Pipeline>();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A context's viewport starts at the size of the window it is first made current on, which
  // serves until setScreenSize is called.
  screenWidth_ = viewport[2];
  screenHeight_ = viewport[3];
  gl::checkErrors("Graphics start");
}

Graphics::~Graphics() {
  for (void* fence : framesInFlight_) glDeleteSync(static_cast<GLsync>(fence));
  active_.reset();
  pipeline_.reset();  // frees its GL objects while this device is still current
  // A newer device may have taken over already; it must stay current.
  if (currentDevice == this) currentDevice = nullptr;
}

Graphics* Graphics::current() { return currentDevice; }

bool Graphics::ready() const { return pipeline_ && pipeline_->shader.ready(); }

// The reset query is called only where reportsResets found it supported, as older contexts lack
// the function.
bool Graphics::contextLost() const { return watchesResets_ && glGetGraphicsResetStatus() != GL_NO_ERROR; }

void Graphics::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void Graphics::setActiveTarget(std::shared_ptr<RenderTarget> target) { active_ = std::move(target); }

bool Graphics::bindActiveForDrawing() {
  if (active_) return active_->bindForDrawing();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth_, screenHeight_);
  return true;
}

void Graphics::execute(const CommandList& list) {
  if (!ready()) return;
  // Holding a reference keeps the caller's target alive while the list switches to others, and
  // lets it be put back at the end.
  const std::shared_ptr<RenderTarget> previous = active_;
  // Each list starts from identity matrices, so it has to record its own view and projection;
  // those of the list before do not carry over.
  view_ = Matrix4x4::identity();
  projection_ = Matrix4x4::identity();
  for (const auto& command : list.commands()) {
    // Nothing is bound here. A target that is set but neither cleared nor drawn to costs no GL
    // call, and commands before the first SetTarget go to the target that was active already.
    if (const auto* c = std::get_if<CommandList::SetTarget>(&command)) active_ = c->target;
    else if (const auto* c = std::get_if<CommandList::Clear>(&command)) run(*c);
    else if (const auto* c = std::get_if<CommandList::SetView>(&command)) view_ = c->matrix;
    else if (const auto* c = std::get_if<CommandList::SetProjection>(&command)) projection_ = c->matrix;
    else if (const auto* c = std::get_if<CommandList::Draw>(&command)) run(*c);
  }
  active_ = previous;
  glDisable(GL_SCISSOR_TEST);  // resolves and read-backs after the list see whole targets
  gl::checkErrors("CommandList");
}

void Graphics::run(const CommandList::Clear& clear) {
  if (!bindActiveForDrawing()) return;
  // A clear covers the whole target, or its area, whatever the last draw clipped.
  if (clear.area) {
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative scissor size and would keep the previous rectangle, so it becomes 0
    // and nothing is cleared.
    glScissor(clear.area->x, clear.area->y, std::max(0, clear.area->width), std::max(0, clear.area->height));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  GLbitfield mask = 0;
  if (clear.color) {
    // glClear obeys the write masks. After a draw with depthWrite off, a depth clear would do
    // nothing without the same step below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.clearColor.r, clear.clearColor.g, clear.clearColor.b, clear.clearColor.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (clear.depth) {
    glDepthMask(GL_TRUE);
    // glClearDepthf is ES (and desktop 4.1); desktop 3.3 has the double version.
    if (epoxy_is_desktop_gl()) glClearDepth(clear.clearDepth);
    else glClearDepthf(clear.clearDepth);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  glClear(mask);
  if (active_) active_->markDrawn();
}

void Graphics::run(const CommandList::Draw& draw) {
  const Material fallback;
  const Material& material = draw.material ? *draw.material : fallback;
  // Sampling may resolve another target and rebind framebuffers: textures first, then the target.
  // A resolve is a blit, which the last draw's scissor would clip.
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  // With no texture and the screen as target both pointers are null and compare equal; the second
  // test keeps that ordinary case out of the error branch.
  if (material.mainTexture.get() == active_.get() && active_) {
    PlatformLog::write(LogSeverity::Error, "Graphics: a render target cannot sample itself; drawn with white instead");
    pipeline_->white.bindForSampling();
  } else if (!material.mainTexture || !material.mainTexture->bindForSampling()) {
    pipeline_->white.bindForSampling();
  }
  if (!bindActiveForDrawing()) return;
  const int indexCount = draw.mesh->bindForDrawing();
  if (indexCount == 0) return;

  const UnlitShader& shader = pipeline_->shader;
  shader.use();
  // Read from right to left: the mesh's own space to world, then to camera, then to clip space.
  const Matrix4x4 matrix = projection_ * view_ * draw.localToWorld;
  glUniformMatrix4fv(shader.matrixSlot(), 1, GL_FALSE, matrix.m.data());
  glUniform4f(shader.colorSlot(), material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform4f(shader.tilingSlot(), material.mainTextureScale.x, material.mainTextureScale.y,
              material.mainTextureOffset.x, material.mainTextureOffset.y);
  applyState(draw.state);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  // An index buffer binding is stored in the bound vertex array, so leaving this one bound would
  // let later buffer work change the mesh.
  glBindVertexArray(0);
  if (active_) active_->markDrawn();
}

void Graphics::applyState(const RenderState& state) {
  if (state.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // later draws cover earlier ones at equal depth
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // GL writes depth only while the depth test is enabled, so depthWrite has no effect when
  // depthTest is off.
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  glDisable(GL_CULL_FACE);  // 2D meshes come in either winding
  switch (state.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      // The target's alpha keeps the covered share, so a target cleared to transparent can be
      // shown over something else later.
      glEnable(GL_BLEND);
      // Drawing alpha 0.5 over a transparent target leaves alpha 0.5 * 1 + 0 = 0.5; using the
      // source alpha as the factor there too would leave 0.25.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      // The source colour already carries its alpha, so a factor of one keeps it from being
      // darkened twice.
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
  if (state.scissor) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(state.scissor->x, state.scissor->y, std::max(0, state.scissor->width),
              std::max(0, state.scissor->height));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void Graphics::finish() { glFinish(); }

void Graphics::endFrame() {
  // The fence is signalled once the GPU has finished what was submitted before it, which marks the
  // end of this frame.
  framesInFlight_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  constexpr GLuint64 kWaitLimitNs = 1'000'000'000;  // a lost context answers no fence
  // With a limit of 2, for example, the third frame's fence makes the CPU wait for the first
  // frame.
  while (framesInFlight_.size() > kFramesInFlight) {
    auto oldest = static_cast<GLsync>(framesInFlight_.front());
    framesInFlight_.pop_front();
    // The flush bit sends the fence to the GPU, without which the wait could run to its limit. A
    // timeout is not treated as an error: the fence is dropped and the game goes on.
    if (oldest) glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(oldest);
  }
}

// Copies a target, or the screen when `target` is null, into a new texture. The CPU waits here
// until the GPU has finished the drawing being read.
std::shared_ptr<Texture2D> Graphics::readBack(const std::shared_ptr<RenderTarget>& target) {
  const std::shared_ptr<RenderTarget> previous = active_;
  setActiveTarget(target);
  Image pixels;
  pixels.width = target ? target->width() : screenWidth_;
  pixels.height = target ? target->height() : screenHeight_;
  // Filled with zeros first, so a target that cannot be bound gives a transparent picture of the
  // right size, not a null result.
  pixels.rgba.assign(size_t(std::max(0, pixels.width)) * std::max(0, pixels.height) * 4, 0);
  bool bound = true;
  if (active_) bound = active_->bindForReading();
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (bound && !pixels.empty()) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  }
  gl::checkErrors("readBack");
  // Only the remembered target is put back; the next clear or draw binds its framebuffer.
  setActiveTarget(previous);
  pixels.format = target ? target->format() : PixelFormat::Rgba8;
  return std::make_shared<Texture2D>(std::move(pixels));
}

}  // namespace engine
