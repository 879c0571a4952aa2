#pragma once
// Draws one mesh with one material at a place in the world. The material is shared with other
// renderers until `material()` is asked for: from then on this renderer has a copy of its own.
#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/runtime/math.hpp"

namespace engine {

class MeshRenderer {
 public:
  std::shared_ptr<Mesh> mesh;
  bool enabled = true;
  Matrix4x4 localToWorld;  // kept up to date by the owner of the renderer

  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
  }
  // This renderer's own material: copied from the shared one on first use (a default material
  // when there is none), so changing it touches no other renderer.
  Material& material() {
    if (!ownsMaterial_) {
      material_ = material_ ? material_->clone() : std::make_shared<Material>();
      ownsMaterial_ = true;
    }
    return *material_;
  }

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
