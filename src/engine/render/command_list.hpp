#pragma once
// A recorded list of draws, run by `Graphics::execute`. Recording takes what a draw needs (mesh,
// material, matrix) at the time of the call, so nothing in the list points into the scene.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_state.hpp"
#include "engine/render/render_target.hpp"
#include "engine/runtime/math.hpp"

namespace engine {

class CommandList {
 public:
  struct SetTarget {
    std::shared_ptr<RenderTarget> target;  // none: the screen
  };
  struct Clear {
    bool depth;
    bool color;
    Color clearColor;
    float clearDepth;
    std::optional<ScissorRect> area;  // none: the whole target
  };
  struct SetView {
    Matrix4x4 matrix;
  };
  struct SetProjection {
    Matrix4x4 matrix;
  };
  struct Draw {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 localToWorld;
    RenderState state;
  };
  using Command = std::variant<SetTarget, Clear, SetView, SetProjection, Draw>;

  void clear() { commands_.clear(); }
  void setRenderTarget(std::shared_ptr<RenderTarget> target) { commands_.push_back(SetTarget{std::move(target)}); }
  void clearRenderTarget(bool clearDepth, bool clearColor, Color color, float depth = 1.0f) {
    commands_.push_back(Clear{clearDepth, clearColor, color, depth, std::nullopt});
  }
  // Clears only `area` of the target (a part redrawn on its own).
  void clearRenderTargetArea(const ScissorRect& area, bool clearDepth, bool clearColor, Color color,
                             float depth = 1.0f) {
    commands_.push_back(Clear{clearDepth, clearColor, color, depth, area});
  }
  void setViewMatrix(const Matrix4x4& view) { commands_.push_back(SetView{view}); }
  void setProjectionMatrix(const Matrix4x4& projection) { commands_.push_back(SetProjection{projection}); }
  // Draws the mesh of the renderer's object with the renderer's current material where its
  // transform puts it. A switched-off renderer, an inactive object or one without a mesh draws
  // nothing. `state` says how it meets what is drawn already (the world's default: depth-tested).
  void drawRenderer(const MeshRenderer& renderer, const RenderState& state = {});
  void drawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& localToWorld, std::shared_ptr<Material> material,
                const RenderState& state = {}) {
    if (mesh) commands_.push_back(Draw{std::move(mesh), std::move(material), localToWorld, state});
  }

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

}  // namespace engine
