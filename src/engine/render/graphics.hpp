#pragma once
// The graphics device: what draws into render targets and the screen. The platform makes one
// once its GL context is current and drops it before the context goes; resources (textures,
// meshes, targets) find it through `current()` and make their GPU side on it when first used.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/render/command_list.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/texture_2d.hpp"

namespace engine {

class Graphics {
 public:
  // Needs a current OpenGL ES 3.0 (or desktop GL 3.3 core) context. Only one device at a time.
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  static Graphics* current();
  // Tells devices apart: a resource made on an older device makes its GPU side again.
  uint64_t epoch() const { return epoch_; }
  // "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)": version and renderer, for the log.
  const std::string& description() const { return description_; }
  // False when the context is unusable (shaders did not build); drawing then does nothing.
  bool ready() const;
  // True once the driver reports that the context was reset (a GPU reset, a driver update). Only
  // contexts of OpenGL ES 3.2 or OpenGL 4.5 made with reset notification report it; elsewhere
  // this stays false.
  bool contextLost() const;

  // The screen's drawable size in pixels, set by the platform whenever it changes.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // The target drawing goes to when no command list says otherwise; none is the screen.
  const std::shared_ptr<RenderTarget>& activeTarget() const { return active_; }
  void setActiveTarget(std::shared_ptr<RenderTarget> target);

  // Runs the list's commands in order, starting with identity view and projection matrices and
  // the active target; the active target is as before afterwards.
  void execute(const CommandList& list);

  // Waits until the GPU has done everything asked of it so far: for timing the drawing itself.
  void finish();
  // Called once a frame is handed to the screen. At most kFramesInFlight frames wait for the GPU:
  // with more, this waits for the oldest, so that a GPU slower than the frame loop (a software
  // rasteriser on a busy machine) holds two frames' commands and buffers, not a growing queue.
  void endFrame();
  static constexpr size_t kFramesInFlight = 2;

  // A new CPU-readable picture of the target's size and colour format, read while the target is
  // the active one (none: the screen); the previously active target is restored afterwards.
  std::shared_ptr<Texture2D> readBack(const std::shared_ptr<RenderTarget>& target);

 private:
  struct Pipeline;
  bool bindActiveForDrawing();
  void run(const CommandList::Clear& clear);
  void run(const CommandList::Draw& draw);
  void applyState(const RenderState& state);

  uint64_t epoch_;
  std::string description_;
  bool watchesResets_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::shared_ptr<RenderTarget> active_;
  Matrix4x4 view_;
  Matrix4x4 projection_;
  std::unique_ptr<Pipeline> pipeline_;
  std::deque<void*> framesInFlight_;  // a GLsync fence after each frame, the oldest first
};

}  // namespace engine
