#pragma once
// How one draw meets what is already in its target: depth test and write, blending, and an
// optional scissor rectangle. The defaults are the world's state (depth-tested, alpha-blended);
// the UI draws without depth, in order, clipped by its masks.
#include <optional>

namespace engine {

enum class BlendMode {
  Opaque,         // replaces what is there
  Alpha,          // colour blended by its alpha; the target's alpha keeps the covered share
  Premultiplied,  // colours already multiplied by their alpha
};

// Pixels of the target, origin at the bottom-left, as GL's scissor takes them.
struct ScissorRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScissorRect&, const ScissorRect&) = default;
};

struct RenderState {
  bool depthTest = true;  // LEQUAL: later draws win at equal depth
  bool depthWrite = true;
  BlendMode blend = BlendMode::Alpha;
  std::optional<ScissorRect> scissor;  // none: the whole target

  // Drawn in order over what is there, without touching depth.
  static RenderState overlay() {
    RenderState state;
    state.depthTest = state.depthWrite = false;
    return state;
  }
  friend bool operator==(const RenderState&, const RenderState&) = default;
};

}  // namespace engine
